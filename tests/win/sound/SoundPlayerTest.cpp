// PlaySound through the player: the calls it makes, and real files under
// Wine. Whether the sound is heard needs a person at a machine with speakers.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include "Driver.h"
#include "win/base/WideText.h"
#include "win/sound/Win32SoundPlayer.h"

namespace kv::win {
namespace {

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A mono 8-bit 8 kHz square wave. Three minutes of it: played synchronously
// by mistake, a call would outlast the test's time limit on a machine that
// has a sound device.
std::string SquareWave(std::uint32_t seconds) {
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t samples = kRate * seconds;
  std::string wave = "RIFF";
  AppendLittleEndian(wave, 36 + samples, 4);
  wave += "WAVEfmt ";
  AppendLittleEndian(wave, 16, 4);     // format chunk size
  AppendLittleEndian(wave, 1, 2);      // PCM
  AppendLittleEndian(wave, 1, 2);      // channels
  AppendLittleEndian(wave, kRate, 4);  // samples per second
  AppendLittleEndian(wave, kRate, 4);  // bytes per second
  AppendLittleEndian(wave, 1, 2);      // block align
  AppendLittleEndian(wave, 8, 2);      // bits per sample
  wave += "data";
  AppendLittleEndian(wave, samples, 4);
  for (std::uint32_t i = 0; i < samples; ++i) wave += (i / 10) % 2 ? '\xA0' : '\x60';
  return wave;
}

// What the player asks of PlaySound: a call that played synchronously would
// hold the GUI thread for the whole sound, one without SND_NODEFAULT would
// beep for a file that is no sound, and a stop must pass no file.
struct PlaySoundCall {
  std::wstring sound;
  bool null_sound = false;
  DWORD flags = 0;
  friend bool operator==(const PlaySoundCall&, const PlaySoundCall&) = default;
};

std::vector<PlaySoundCall>& RecordedCalls() {
  static std::vector<PlaySoundCall> calls;
  return calls;
}

BOOL WINAPI RecordPlaySound(LPCWSTR sound, HMODULE, DWORD flags) {
  RecordedCalls().push_back({sound != nullptr ? sound : L"", sound == nullptr, flags});
  return TRUE;
}

TEST(SoundPlayerTest, PlaysAsynchronouslyFromTheFileAndStopsWithNoSound) {
  RecordedCalls().clear();
  Win32SoundPlayer player(&RecordPlaySound);
  player.PlayAsync(u"C:\\声音\\提示音.wav");
  player.Stop();
  const DWORD async = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;
  const std::vector<PlaySoundCall> expected = {{L"C:\\声音\\提示音.wav", false, async},
                                               {L"", true, 0}};
  EXPECT_EQ(RecordedCalls(), expected);
}

// The system's PlaySound with real files. Wine here has no sound device, so
// this shows only that the files are free again afterwards: a player that
// kept one open would keep it from being removed.
TEST(SoundPlayerTest, LeavesNoFileOpen) {
  const test::TempFolder folder;
  const std::filesystem::path wave = folder.path() / L"提示音.wav";
  std::ofstream(wave, std::ios::binary) << SquareWave(180);
  const std::filesystem::path notAWave = folder.path() / L"notes.wav";
  std::ofstream(notAWave) << "not a sound";

  Win32SoundPlayer player;
  player.PlayAsync(FromWide(wave.wstring()));
  player.PlayAsync(FromWide(notAWave.wstring()));
  player.PlayAsync(FromWide(wave.wstring()));
  player.Stop();
  std::error_code error;
  std::filesystem::remove(wave, error);
  EXPECT_FALSE(error) << error.message();
  std::filesystem::remove(notAWave, error);
  EXPECT_FALSE(error) << error.message();
}

}  // namespace
}  // namespace kv::win
