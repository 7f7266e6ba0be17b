// PlaySound through the player. Wine here has no sound device, so these show
// that every call returns and nothing crashes; whether the sound is heard
// needs a person at a machine with speakers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Driver.h"
#include "base/WideText.h"
#include "sound/Win32SoundPlayer.h"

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

TEST(SoundPlayerTest, PlaysReplacesAndStopsWithoutBlocking) {
  const e2e::TempFolder folder;
  const std::filesystem::path wave = folder.path() / L"提示音.wav";
  std::ofstream(wave, std::ios::binary) << SquareWave(180);
  const std::filesystem::path missing = folder.path() / L"missing.wav";
  const std::filesystem::path notAWave = folder.path() / L"notes.wav";
  std::ofstream(notAWave) << "not a sound";

  Win32SoundPlayer player;
  player.Stop();  // nothing playing yet
  player.PlayAsync(FromWide(wave.wstring()));
  player.PlayAsync(FromWide(wave.wstring()));  // cuts the first one off
  player.PlayAsync(FromWide(missing.wstring()));
  player.PlayAsync(FromWide(notAWave.wstring()));
  player.PlayAsync(FromWide(wave.wstring()));
  player.Stop();
  player.Stop();
  // The files are free again: a player that kept one open would keep the
  // folder from being removed.
  std::error_code error;
  std::filesystem::remove(wave, error);
  EXPECT_FALSE(error) << error.message();
}

}  // namespace
}  // namespace kv::win
