#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchMode.h"
#include "core/recording/Recorder.h"
#include "core/script/LineVocabulary.h"

namespace {

using namespace kv;
using Clock = std::chrono::steady_clock;

// A user's session: pointer trips of 200 moves along a curve, each ending in
// a click, with a key press between trips; one event a millisecond.
std::vector<RecordedEvent> Session(int trips) {
  std::vector<RecordedEvent> events;
  std::int64_t t = 0;
  for (int trip = 0; trip < trips; ++trip) {
    for (int i = 0; i < 200; ++i) {
      RecordedEvent move;
      move.kind = RecordedEventKind::Move;
      move.time_us = t += 1000;
      const double a = i / 200.0 * 3.14159;
      move.point = {static_cast<int>(500 + 300 * std::cos(a)),
                    static_cast<int>(400 + 200 * std::sin(a))};
      events.push_back(move);
    }
    for (const auto kind : {RecordedEventKind::ButtonDown, RecordedEventKind::ButtonUp}) {
      RecordedEvent click;
      click.kind = kind;
      click.time_us = t += 1000;
      click.point = events.back().point;
      events.push_back(click);
    }
    for (const auto kind : {RecordedEventKind::KeyDown, RecordedEventKind::KeyUp}) {
      RecordedEvent key;
      key.kind = kind;
      key.key_code = 65;
      key.time_us = t += 1000;
      events.push_back(key);
    }
  }
  return events;
}

struct Run {
  double ns_per_event;
  std::size_t lines;
};

Run Record(const std::vector<RecordedEvent>& events, bool moves) {
  RecordingOptions options;
  options.send_type_text = u"前台";
  options.record_moves = moves;
  const auto start = Clock::now();
  Recorder recorder(
      LineBuilder(ChineseLineVocabulary()), [](int) { return Text(u"A"); }, {}, options, 0);
  for (const RecordedEvent& e : events) recorder.Add(e);
  const std::size_t lines = recorder.Finish().lines.size();
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  return {ns / static_cast<double>(events.size()), lines};
}

// The reference: the events only kept, as a recorder must at the least.
double Keep(const std::vector<RecordedEvent>& events) {
  const auto start = Clock::now();
  std::vector<RecordedEvent> kept;
  for (const RecordedEvent& e : events) kept.push_back(e);
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  if (kept.size() != events.size()) std::abort();
  return ns / static_cast<double>(events.size());
}

// A long wander of `moves` pointer moves, then one click; each moves' pending
// path is watched, and the click's own Add (which ends the trip) is timed.
struct LongTrip {
  std::size_t most_pending;
  double click_us;
  std::size_t lines;
};

LongTrip WanderThenClick(int moves) {
  RecordingOptions options;
  options.send_type_text = u"前台";
  options.record_moves = true;
  Recorder recorder(
      LineBuilder(ChineseLineVocabulary()), [](int) { return Text(u"A"); }, {}, options, 0);
  RecordedEvent move;
  move.kind = RecordedEventKind::Move;
  std::size_t most = 0;
  for (int i = 0; i < moves; ++i) {
    move.time_us = std::int64_t{i} * 1000;
    move.point = {static_cast<int>(500 + 300 * std::cos(i / 2000.0)),
                  static_cast<int>(400 + 200 * std::sin(i / 3000.0))};
    recorder.Add(move);
    if (recorder.PendingMoves() > most) most = recorder.PendingMoves();
  }
  RecordedEvent click;
  click.kind = RecordedEventKind::ButtonDown;
  click.time_us = std::int64_t{moves} * 1000;
  click.point = move.point;
  const auto start = Clock::now();
  recorder.Add(click);
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  click.kind = RecordedEventKind::ButtonUp;
  recorder.Add(click);
  return {most, us, recorder.Finish().lines.size()};
}

}  // namespace

int main(int argc, char** argv) {
  const auto mode = bench::ModeFromArguments(argc, argv);
  const int trips = bench::ForMode(mode, 2000, 10);
  const auto small = Session(trips / 10 > 0 ? trips / 10 : 1);
  const auto large = Session(trips);
  const double reference = Keep(large);
  const Run off = Record(large, false);
  const Run on = Record(large, true);
  const Run onSmall = Record(small, true);
  const double smallReference = Keep(small);
  std::printf("recorder, %zu events (%d pointer trips of 200 moves, a click and a key each)\n",
              large.size(), trips);
  std::printf("  keeping the events (reference): %.1f ns/event\n", reference);
  std::printf("  moves off: %.1f x the reference, %zu lines\n", off.ns_per_event / reference,
              off.lines);
  std::printf("  moves on (tolerance 8): %.1f x the reference, %zu lines, %.1f lines per trip\n",
              on.ns_per_event / reference, on.lines, static_cast<double>(on.lines) / trips);
  // Against each size's own reference, so that the memory both use counts
  // alike.
  std::printf("  moves on, %zu events against %zu, each against its reference: %.2f (1 = flat)\n",
              large.size(), small.size(),
              (on.ns_per_event / reference) / (onSmall.ns_per_event / smallReference));
  // The pending path stays within one piece however long the trip, so the
  // click that ends it costs what it costs after the longest trip that fits
  // one piece (the reference).
  const int longMoves = bench::ForMode(mode, 5'000'000, 100'000);
  const LongTrip shortTrip = WanderThenClick(static_cast<int>(kTripPiece) - 1);
  const LongTrip longTrip = WanderThenClick(longMoves);
  std::printf(
      "  %d moves then a click: at most %zu moves pending (%zu bytes), the click's drain "
      "%.0f us, %.2f x that after one piece of %zu moves (%.0f us); %zu lines\n",
      longMoves, longTrip.most_pending,
      longTrip.most_pending * (sizeof(Point) + sizeof(std::int64_t)), longTrip.click_us,
      longTrip.click_us / shortTrip.click_us, kTripPiece - 1, shortTrip.click_us, longTrip.lines);
  if (longTrip.most_pending > kTripPiece) {
    std::fprintf(stderr, "the pending path grew past one piece\n");
    return 1;
  }
  // Each trip is one key line, one click line and the curve's few moves.
  if (static_cast<double>(on.lines) / trips > 2 + 20) {
    std::fprintf(stderr, "a 200-move trip became more than 20 move lines\n");
    return 1;
  }
  return 0;
}
