// kt engagement guide: the domain reference of engagement surveys.
#include "cmd/engagement/subcommands.h"
#include "output/style.h"

namespace kt::cmd::engagement {
namespace {

// Passed to guide as the subcommand's long help text.
constexpr std::string_view kGuideLong =
    "Show the domain reference for engagement surveys, responses, and results.";

const HelpPage& guidePage() {
  // The static page is built on the first call and reused after that; each brace group is one
  // block of lines.
  static const HelpPage kPage = page({
      {blank(), heading("ENGAGEMENT SURVEYS DOMAIN REFERENCE"), blank(),
       text("  Engagement surveys measure employee sentiment across the organization.\n"
            "  Surveys are launched by People Ops; members submit anonymous responses.\n"
            "  Results are aggregated to protect anonymity (minimum 5 responses per segment).\n")},
      {blank(), heading("ENTITIES"), blank(), heading("  Survey", output::BoldStyle),
       columns({17, 10},
               {{"id", "ULID", "Survey identifier"},
                {"open_date", "date", "Survey open date"},
                {"close_date", "date", "Survey close date"},
                {"is_open", "boolean", "Whether the survey is currently open"},
                {"response_count", "integer", "Number of responses received"},
                {"member_count", "integer", "Number of eligible members"}},
               "    ")},
      {blank(), heading("SURVEY LIFECYCLE"), blank(),
       text("    Draft \u2192 Active (launched) \u2192 Closed\n"), blank(),
       text("    Surveys can be extended (the end date pushed out) or closed early.\n"
            "    Responses are anonymous; results require minimum participation thresholds.\n")},
      {blank(), muted("Run 'kt engagement surveys <command> -h' for detailed options."), blank()},
  });
  // Returned by reference, which the static lifetime of kPage allows.
  return kPage;
}

}  // namespace

// guide combines the short text, the shared page and the long text into the guide subcommand.
Subcommand guideCommand() {
  return guide("Domain reference for engagement surveys", guidePage(), kGuideLong);
}

}  // namespace kt::cmd::engagement
