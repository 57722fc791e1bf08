// The accomplishments group's own page, shown by `kt accomplishments` and
// `kt accomplishments --help`.
#include "cmd/accomplishments/subcommands.h"

namespace kt::cmd::accomplishments {

// Built on the first call as a function-local static and then returned by reference, so every
// caller shares the same page. C++ makes that first initialization thread-safe.
const HelpPage& helpPage() {
  // Each brace group or section call is one block of lines, and the blocks print in the order
  // given. Every section passes 24, so the columns of its name and description rows line up the
  // same way in all three. The flag names shown as not for list are examples only and are not
  // checked here.
  static const HelpPage kPage = page({
      {blank(), heading("ACCOMPLISHMENTS"),
       text("  Accomplishments are structured work-tracking entries: what you did, when,\n"
            "  and which category of work it falls into. Entries are enriched by AI with\n"
            "  quality scores, sentiment analysis and metadata, and they feed directly\n"
            "  into performance reviews.\n")},
      section("VIEW", 24,
              {{"list", "List accomplishment entries. Defaults to your own."},
               {"get", "Get a single entry with full content and AI metadata."},
               {"show-insights", "Insights dashboard with charts and AI analysis."}}),
      section("COMMON FLOWS", 24,
              {{"Your recent work", "kt accomplishments list --sort -entry_date"},
               {"Another member", "kt accomplishments list <member-id> --sort -entry_date"},
               {"Review window",
                "kt accomplishments list <member-id> --filter entry_date_from=2026-01-01"},
               {"Date range",
                "kt accomplishments list <member-id> --filter entry_date_from=2026-01-01 "
                "--filter entry_date_to=2026-03-31"},
               {"Current identity", "kt auth whoami"}}),
      {blank(), heading("DATE FILTERS"), blank(),
       text("  Use --filter entry_date_from=YYYY-MM-DD for entries on or after a date.\n"
            "  Use --filter entry_date_to=YYYY-MM-DD for entries on or before a date.\n"
            "  Do not use --after, --start-date, or --end-date with list.\n")},
      section("ACTIONS", 24,
              {{"create", "Create an entry. AI enrichment is queued automatically."},
               {"update", "Update an entry's title, content, category, or date."},
               {"delete", "Permanently delete an entry."},
               {"enrich", "Trigger AI enrichment for an entry."}}),
      {blank(),
       muted("Run 'kt reference entities' for the full field reference, filters, and enum "
             "values."),
       muted("Run 'kt accomplishments <command> -h' for detailed options and data fields."),
       muted("Alias: kt acc"), blank()},
  });
  return kPage;
}

}  // namespace kt::cmd::accomplishments
