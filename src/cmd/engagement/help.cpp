// The engagement group's own page, shown by `kt engagement`,
// `kt engagement surveys` and `kt engagement --help`.
#include "cmd/engagement/subcommands.h"

namespace kt::cmd::engagement {

// Used both as the engagement group's page and as the run output of engagement surveys. The static
// page is built on the first call only.
void printEngagementHelp(const output::IO& io) {
  // Each section pairs a command or flow with its description; the REFERENCE section points to the
  // guide subcommand.
  static const HelpPage kPage = page({
      {blank(), heading("ENGAGEMENT"),
       text("  Engagement surveys measure employee sentiment. Surveys are launched by\n"
            "  People Ops and collect anonymous responses from organization members.\n")},
      section("SURVEYS", 24,
              {{"surveys list", "List engagement surveys"},
               {"surveys create", "Launch a new engagement survey"},
               {"surveys get <survey-id>", "Get survey details"},
               {"upcoming-status", "Next scheduled survey, cadence, and open duration"}}),
      section("COMMON FLOWS", 24,
              {{"Latest survey", "kt engagement surveys list --sort -inserted_at"},
               {"Inspect one survey", "kt engagement surveys get <survey-id>"},
               {"Launch a survey", "kt engagement surveys create --open-duration-days 7"},
               {"Why no survey yet", "kt engagement upcoming-status"}}),
      section("REFERENCE", 24, {{"guide", "Domain reference \u2014 entities, lifecycle, fields"}}),
      {blank(), muted("Run 'kt engagement surveys <command> -h' for detailed options."),
       muted("Run 'kt engagement guide' for the full domain reference."), blank()},
  });
  // Writes the finished page to io; nothing is returned and nothing is stored.
  printPage(io, kPage);
}

}  // namespace kt::cmd::engagement
