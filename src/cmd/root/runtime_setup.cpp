#include "cmd/root/runtime_setup.h"

#include "cmd/kit/client_setup.h"
#include "config/config.h"

namespace kt::cmd {

Status initializeRuntime(Runtime& rt, const cli::Command& command) {
  if (!rt.configStore) rt.configStore = std::make_shared<config::FileStore>();
  auto loaded = rt.configStore->Load();
  if (!loaded) return std::move(loaded).error();
  rt.activeConfig = std::make_shared<config::Config>(std::move(*loaded));
  const config::Profile& profile = rt.activeConfig->profile;

  const std::string& output =
      !command.flagChanged("output") && !profile.Output.empty() ? profile.Output : rt.outputFlag;
  auto format = parseOutputFormat(output);
  if (!format) return std::move(format).error();
  rt.outputFormat = *format;

  // A given --organization wins, even an empty one.
  rt.organizationFromFlag = command.flagChanged("organization");
  if (!rt.organizationFromFlag) rt.organizationFlag = profile.OrganizationID;

  if (profile.BaseURL.empty() || profile.SessionCookies.empty()) {
    rt.sessionClient.reset();
    rt.apiClient.reset();
    return {};
  }
  rt.sessionClient = newSessionClient(rt, profile.BaseURL, profile.SessionCookies);
  rt.sessionClient->SetCookieChangeHandler(persistClientCookies(rt));
  applyClientImpersonationHeader(rt, rt.sessionClient.get());
  rt.apiClient = newGeneratedAPIClientFor(rt, *rt.sessionClient, true);
  return {};
}

}  // namespace kt::cmd
