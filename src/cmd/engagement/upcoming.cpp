// kt engagement upcoming-status: the automatic survey schedule.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/engagement/subcommands.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "output/print.h"

namespace kt::cmd::engagement {
namespace {

constexpr std::string_view kUpcomingStatusLong =
    R"(Show whether automatic survey scheduling is on and when the next survey
launches, with the cadence in months and how many days each survey stays open.
Use it when someone asks why a survey has not appeared yet.

EXAMPLES
       Show the schedule:

          kt engagement upcoming-status

       Print it as JSON:

          kt engagement upcoming-status --output json)";

// Fetches the schedule for r.org and gives showAnswer a printer for the answer. The printer shows
// one section of four key-value lines and a blank line.
Status runEngUpcomingStatus(RunContext& r) {
  return showAnswer(
      r, r.api().GetUpcomingSurveyStatus(r.org), "fetching upcoming survey status",
      [&r](const api::UpcomingSurveyStatus& s) {
        output::Section(r.io(), "Upcoming Survey");
        output::KeyValue(r.io(), "Scheduling Enabled", yesNo(s.IsEnabled));
        output::KeyValue(r.io(), "Next Launch Date", orDash(s.NextLaunchDate));
        // PeriodMonths and OpenDurationDays are printed as the platform gives them, so 3 and 14
        // read "every 3 month(s)" and "14 day(s)".
        output::KeyValue(r.io(), "Cadence", fmt::format("every {} month(s)", s.PeriodMonths));
        output::KeyValue(r.io(), "Open Duration", fmt::format("{} day(s)", s.OpenDurationDays));
        r.io().writeOut("\n");
        // The manual-creation note follows the blank line and appears only when scheduling is
        // disabled.
        if (!s.IsEnabled) {
          output::Muted(
              r.io(),
              "Automatic survey scheduling is off \u2014 surveys must be created manually.");
          r.io().writeOut("\n");
        }
      });
}

}  // namespace

// Takes no argument rule and no flags.
Subcommand upcomingStatusCommand() {
  return {.use = "upcoming-status",
          .shortText = "Show the next scheduled engagement survey",
          .longText = kUpcomingStatusLong,
          .run = runEngUpcomingStatus};
}

}  // namespace kt::cmd::engagement
