/*
 * Builds the deployment settings from built-in defaults, then lets each key present in the ini
 * text's Service section replace its own default; absent keys keep theirs.
 */
#include "remote/DeploymentSettings.h"

#include <cstdlib>

#include "settings/IniDocument.h"

namespace kv {

DeploymentSettings DefaultDeploymentSettings() {
  DeploymentSettings settings;
  settings.ClientPassword = u"数据服务登录口令";
  settings.DefaultScrambleKey = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";
  settings.CipherKey = "Kv2012Remote";
  settings.FirstServiceHost = "127.0.0.1";
  settings.SecondServiceHost = "localhost";
  return settings;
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
  // The port is taken only within 1 to 65535; atoi reads a text that is no number as 0, so "abc",
  // "0" or "70000" all keep the default.
  if (auto v = read(u"ServicePort")) {
    const int port = std::atoi(ToUtf8(*v).c_str());
    if (port > 0 && port < 65536) settings.ServicePort = port;
  }
  return settings;
}

}  // namespace kv
