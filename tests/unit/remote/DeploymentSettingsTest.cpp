// The deployment's shared settings: no secret is built in, and the file the
// build places beside each program carries all of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/wire/DeploymentSettings.h"

namespace kv {
namespace {

TEST(DeploymentSettingsTest, NoSecretIsBuiltIn) {
  const DeploymentSettings defaults = DefaultDeploymentSettings();
  EXPECT_TRUE(defaults.ClientPassword.empty());
  EXPECT_TRUE(defaults.DefaultScrambleKey.empty());
  EXPECT_TRUE(defaults.CipherKey.empty());
  EXPECT_FALSE(HasSecrets(defaults));
  EXPECT_EQ(defaults.ServicePort, 9180);
}

TEST(DeploymentSettingsTest, TheShippedFileCarriesEveryValue) {
  std::ifstream file(KV_DEPLOYMENT_FILE, std::ios::binary);
  ASSERT_TRUE(file) << KV_DEPLOYMENT_FILE;
  std::stringstream text;
  text << file.rdbuf();
  const DeploymentSettings shipped = ReadDeploymentSettings(FromUtf8(text.str()));
  EXPECT_TRUE(HasSecrets(shipped));
  EXPECT_EQ(shipped.ClientPassword.size(), 8u) << "eight double-byte characters";
  EXPECT_EQ(shipped.CipherKey.size(), 12u);
  EXPECT_EQ(shipped.DefaultScrambleKey.size(), 28u);
  EXPECT_EQ(shipped.ServicePort, 9180);
  EXPECT_FALSE(shipped.FirstServiceHost.empty());
  EXPECT_FALSE(shipped.SecondServiceHost.empty());
}

}  // namespace
}  // namespace kv
