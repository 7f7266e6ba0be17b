#include "core/wire/DeploymentSettings.h"

#include <cstdlib>

#include "core/settings/IniDocument.h"

namespace kv {

// No secret has a value of its own: the password and the keys come from the
// deployment's file only, so none is ever built into a program.
DeploymentSettings DefaultDeploymentSettings() {
  DeploymentSettings settings;
  settings.FirstServiceHost = "127.0.0.1";
  settings.SecondServiceHost = "localhost";
  return settings;
}

bool HasSecrets(const DeploymentSettings& settings) {
  return !settings.ClientPassword.empty() && !settings.DefaultScrambleKey.empty() &&
         !settings.CipherKey.empty();
}

DeploymentSettings ReadDeploymentSettings(TextView iniText) {
  DeploymentSettings settings = DefaultDeploymentSettings();
  const IniDocument ini = IniDocument::Parse(iniText);
  const auto read = [&ini](const char16_t* key) { return ini.Value(u"Service", key); };
  if (auto v = read(u"ClientPassword")) settings.ClientPassword = *v;
  if (auto v = read(u"DefaultScrambleKey")) settings.DefaultScrambleKey = ToUtf8(*v);
  if (auto v = read(u"CipherKey")) settings.CipherKey = ToUtf8(*v);
  if (auto v = read(u"FirstServiceHost")) settings.FirstServiceHost = ToUtf8(*v);
  if (auto v = read(u"SecondServiceHost")) settings.SecondServiceHost = ToUtf8(*v);
  if (auto v = read(u"ServicePort")) {
    const int port = std::atoi(ToUtf8(*v).c_str());
    if (port > 0 && port < 65536) settings.ServicePort = port;
  }
  return settings;
}

}  // namespace kv
