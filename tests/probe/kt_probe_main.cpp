// kt-probe: kt's own command tree with one more, hidden command, so that the
// end-to-end tests can drive the session set-up (pre-run step, active
// organization, identity, impersonation) through the real entry point, and on
// a fast clock, so that the sign-in's waits pass without real time passing.
//
//   kt-probe __probe [--me] [global flags]
//
// prints "organization: <id>" from requireOrgClient and, with --me, the active
// organization label and the impersonated member from fetchMe.
//
// Settings that only this binary reads, for the tests of waiting and crashing:
//   KT_PROBE_CONNECT_TIMEOUT_MS, KT_PROBE_STALL_TIMEOUT_MS  the exchange limits
//   KT_PROBE_KILL_AT=<step>  SIGKILL itself at that step of a file write
//                            (created, written, synced, closed, renamed)
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cmd/kit/client_setup.h"
#include "cmd/root/root.h"
#include "core/file.h"
#include "http/transport.h"
#include "output/io.h"

namespace {

void setLimitFromEnv(const char* name, std::chrono::milliseconds& limit) {
  if (const char* v = std::getenv(name); v != nullptr && *v != '\0') {
    limit = std::chrono::milliseconds(std::atol(v));
  }
}

void killAtStep(std::string_view step) {
  const char* at = std::getenv("KT_PROBE_KILL_AT");
  if (at != nullptr && step == at) ::raise(SIGKILL);
}

void applyTestSettings() {
  setLimitFromEnv("KT_PROBE_CONNECT_TIMEOUT_MS", kt::http::exchangeLimits().connect);
  setLimitFromEnv("KT_PROBE_STALL_TIMEOUT_MS", kt::http::exchangeLimits().stall);
  if (std::getenv("KT_PROBE_KILL_AT") != nullptr) kt::core::setWriteStepHook(killAtStep);
}

std::unique_ptr<kt::cli::Command> newProbeCommand(kt::cmd::Runtime& rt) {
  auto probe = std::make_unique<kt::cli::Command>("__probe", "Exercise the session set-up");
  probe->hidden = true;
  probe->args = kt::cli::noArgs();
  probe->flags().addBool("me", false, "also fetch the caller's identity");
  probe->run = [&rt](kt::cli::Command& cmd, const kt::cli::Args&) -> kt::Status {
    auto org = kt::cmd::requireOrgClient(rt);
    if (!org) return std::move(org).error();
    rt.io->writeOut("organization: " + org->organizationID + "\n");
    if (!cmd.boolFlag("me")) return {};
    auto me = kt::cmd::fetchMe(rt);
    if (!me) return std::move(me).error();
    rt.io->writeOut("active: " + kt::cmd::activeOrganizationLabel(rt, &*me) + "\n");
    if (me->Impersonation) {
      rt.io->writeOut("impersonating: " + me->Impersonation->Member.ID + " " +
                      me->Impersonation->Account.FullName + "\n");
    }
    return {};
  };
  return probe;
}

}  // namespace

int main(int argc, char** argv) {
  applyTestSettings();
  kt::cmd::Runtime& rt = kt::cmd::processRuntime();
  if (!rt.io) rt.io = kt::output::IO::system();
  rt.clock = kt::core::Clock::fast();
  auto root = kt::cmd::newRootCommand(rt);
  root->addCommand(newProbeCommand(rt));
  kt::cli::Args args(argv + 1, argv + argc);
  return kt::cmd::reportResult(*rt.io, kt::cli::execute(*root, args, *rt.io));
}
