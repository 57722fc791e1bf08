// kt okrs guide: the domain reference of the OKR entities, their hierarchy and
// their fields.
#include "cmd/okrs/subcommands.h"
#include "output/style.h"

namespace kt::cmd::okrs {
namespace {

// An entity block: its name in bold, one row per field (name, type,
// description) and an empty line.
HelpPage entity(std::string_view name, std::size_t nameWidth,
                std::initializer_list<std::vector<std::string_view>> fields) {
  // Each entity is three parts: its heading, a three-column field table whose first column is
  // nameWidth wide and whose second is 10, and an empty line. nameWidth is set above the entity's
  // longest field name: Cycle's start_date has 10 characters against 15, and Check-in's
  // key_result_updates has 18 against 20.
  return {heading(name, output::BoldStyle), columns({nameWidth, 10}, fields, "    "), blank()};
}

// The page is built on the first call into a function-local static and returned by reference; C++
// makes that first initialization thread-safe, and every later call returns the same object.
const HelpPage& guidePage() {
  // Blocks in order: the introduction, the hierarchy diagram, the ENTITIES heading, five entity
  // blocks and a closing hint. The status codes 0 and 1 and the confidence codes 10 to 40 listed
  // here are the same ones that the objective create and update help texts give.
  static const HelpPage kGuide = page({
      {blank(), heading("OKRS DOMAIN REFERENCE"), blank(),
       text("  OKRs are organized into cycles. Each cycle contains themes, which group\n"
            "  related objectives. Objectives have key results for measurable tracking and\n"
            "  check-ins for regular progress updates.\n"),
       blank()},
      {heading("HIERARCHY"), blank(),
       text("    Cycle \u2192 Theme \u2192 Objective \u2192 Key Result\n"
            "                        \u2193\n"
            "                    Check-in\n"
            "                    Collaborator\n"),
       blank()},
      {heading("ENTITIES"), blank()},
      entity("  Cycle", 15,
             {{"id", "ULID", "Cycle identifier"},
              {"title", "string", "Derived date-range label (e.g., 'Jan 2025 \u2013 Mar 2025')"},
              {"start_date", "date", "Cycle start (YYYY-MM-DD)"},
              {"end_date", "date", "Cycle end (YYYY-MM-DD)"},
              {"status", "integer", "0=Active, 1=Archived"}}),
      entity("  Theme", 15,
             {{"id", "ULID", "Theme identifier"},
              {"cycle_id", "ULID", "Parent cycle"},
              {"title", "string", "Theme title"},
              {"description", "string", "Optional description"},
              {"position", "integer", "Display order within cycle"},
              {"status", "integer", "0=Active, 1=Archived"}}),
      entity("  Objective (OKR)", 17,
             {{"id", "ULID", "Objective identifier"},
              {"cycle_id", "ULID", "Parent cycle"},
              {"theme_id", "ULID", "Optional parent theme"},
              {"statement", "string", "Objective statement"},
              {"owner_member_id", "ULID", "Owning member"},
              {"confidence", "integer",
               "Confidence code (10=On Track, 20=At Risk, 30=Off Track, 40=Blocked)"},
              {"status", "integer", "0=Active, 1=Archived"}}),
      entity("  Key Result", 15,
             {{"id", "ULID", "Key result identifier"},
              {"okr_id", "ULID", "Parent objective"},
              {"title", "string", "Key result description"},
              {"result_type", "string", "number, percentage, currency, boolean"},
              {"target_value", "decimal", "Target to achieve"},
              {"current_value", "decimal", "Current progress"},
              {"start_value", "decimal", "Baseline value"},
              {"unit", "string", "Unit of measurement"}}),
      entity("  Check-in", 20,
             {{"id", "ULID", "Check-in identifier"},
              {"okr_id", "ULID", "Parent objective"},
              {"author_member_id", "ULID", "Author member"},
              {"confidence", "integer", "Confidence code at check-in time (10/20/30/40)"},
              {"note", "string", "Commentary"},
              {"key_result_updates", "array", "KR value changes (key_result_id, value, note)"}}),
      {muted("Run 'kt okrs <command> -h' for detailed options and data fields."), blank()},
  });
  return kGuide;
}

}  // namespace

Subcommand guideCommand() {
  // guide receives the short text, the page and the long text; the page reference stays valid for
  // the whole program because it names a static.
  return guide("Domain reference for OKRs", guidePage(),
               "Show the domain reference for OKR cycles, themes, objectives, key results, "
               "and check-ins.");
}

}  // namespace kt::cmd::okrs
