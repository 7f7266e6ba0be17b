#pragma once
// The values a deployment of the data service shares between the program and
// the service: the login password, the scramble key, the cipher key of the
// service's update fields and the service's host names. They live in the
// file "Service.ini" beside each program (section [Service]); the build
// copies deploy/Service.ini there. The password and the keys have no
// default: without the file they are empty. They are never logged or shown.
#include <string>

#include "core/base/Text.h"

namespace kv {

struct DeploymentSettings {
  Text ClientPassword;
  std::string DefaultScrambleKey;  // 28 single-byte characters
  std::string CipherKey;           // 12 characters, the first 8 take part
  std::string FirstServiceHost;
  std::string SecondServiceHost;
  int ServicePort = 9180;
};

inline constexpr char16_t kDeploymentFileName[] = u"Service.ini";

DeploymentSettings DefaultDeploymentSettings();
// Whether the password and both keys are set.
bool HasSecrets(const DeploymentSettings& settings);
// The settings of an INI text; keys it lacks keep their defaults.
DeploymentSettings ReadDeploymentSettings(TextView iniText);

}  // namespace kv
