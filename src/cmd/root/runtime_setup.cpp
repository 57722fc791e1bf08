#include "cmd/root/runtime_setup.h"

#include "cmd/kit/client_setup.h"
#include "config/config.h"

namespace kt::cmd {
namespace {

// The config commands run whatever output format is stored, so that a stored
// format kt cannot print never keeps `kt config set output` from repairing it.
bool ignoresUnusableStoredFormat(const cli::Command& command, const std::string& stored) {
  if (stored == "table" || stored == "json" || stored == "card") return false;
  for (const cli::Command* c = &command; c->parent() != nullptr; c = c->parent()) {
    if (c->parent()->parent() == nullptr) return c->name() == "config";
  }
  return false;
}

}  // namespace

Status initializeRuntime(Runtime& rt, const cli::Command& command) {
  if (!rt.configStore) rt.configStore = std::make_shared<config::FileStore>();
  auto loaded = rt.configStore->Load();
  if (!loaded) return std::move(loaded).error();
  rt.activeConfig = std::make_shared<config::Config>(std::move(*loaded));
  const config::Profile& profile = rt.activeConfig->profile;

  const bool useStored = !command.flagChanged("output") && !profile.Output.empty() &&
                         !ignoresUnusableStoredFormat(command, profile.Output);
  auto format = parseOutputFormat(useStored ? profile.Output : rt.outputFlag);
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
