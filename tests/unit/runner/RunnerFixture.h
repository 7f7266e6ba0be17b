#pragma once
// A runner wired to the fake host, with the picture "pic" and the sound
// "bell" present in the working configuration and on disk.
#include <gtest/gtest.h>

#include "core/runner/Runner.h"
#include "core/script/LineVocabulary.h"
#include "runner/FakeRunnerHost.h"

namespace kv::runner_test {

class RunnerFixture : public ::testing::Test {
 protected:
  RunnerFixture() : runner(host.Host(), ChineseLineVocabulary()) {
    host.Attach(runner);
    host.settings[{u"Image", u"pic"}] = u"pic.bmp";
    host.settings[{u"sound", u"bell"}] = u"bell.wav";
    host.files = {u"pic.bmp", u"bell.wav"};
  }

  fakes::FakeRunnerHost host;
  Runner runner;
};

}  // namespace kv::runner_test
