// The okrs group's own page, shown by `kt okrs`, `kt okrs --help` and the
// subgroups run without a subcommand.
#include "cmd/okrs/subcommands.h"

namespace kt::cmd::okrs {

// Built once into a function-local static and returned by reference, so every caller shares the
// same page object, and a reference kept by a caller stays valid for the whole program.
const HelpPage& helpPage() {
  // Each section's number is the width of its padded first column, set above that column's longest
  // entry: 42 for THEMES, whose longest command, themes unarchive <cycle-id> <theme-id>, has 38
  // characters, and 59 where the longest, check-ins archive <cycle-id> <okr-id> <check-in-id>, has
  // 51. The listed commands must follow the subcommands' use strings; the objectives carry no
  // prefix because they run as kt okrs list and the like.
  static const HelpPage kPage = page({
      {blank(), heading("OKRS"),
       text("  OKRs (Objectives and Key Results) track goals across the organization. They\n"
            "  are organized into cycles containing themes and objectives, with measurable\n"
            "  key results and regular check-ins.\n")},
      // Each section: an empty line, its heading, an empty line and its rows.
      section("CYCLES", 33,
              {{"cycles list", "List OKR cycles"},
               {"cycles get <cycle-id>", "Get cycle details"},
               {"cycles create", "Create a cycle"},
               {"cycles update <cycle-id>", "Update a cycle"},
               {"cycles archive <cycle-id>", "Archive a cycle"},
               {"cycles unarchive <cycle-id>", "Restore a cycle"}}),
      section("THEMES", 42,
              {{"themes list <cycle-id>", "List themes in a cycle"},
               {"themes get <cycle-id> <theme-id>", "Get theme details"},
               {"themes create <cycle-id>", "Create a theme"},
               {"themes update <cycle-id> <theme-id>", "Update a theme"},
               {"themes archive <cycle-id> <theme-id>", "Archive a theme"},
               {"themes unarchive <cycle-id> <theme-id>", "Restore a theme"}}),
      section("OBJECTIVES", 33,
              {{"list <cycle-id>", "List objectives in a cycle"},
               {"get <cycle-id> <okr-id>", "Get objective with key results"},
               {"create <cycle-id>", "Create an objective"},
               {"update <cycle-id> <okr-id>", "Update an objective"},
               {"delete <cycle-id> <okr-id>", "Delete an objective"},
               {"archive <cycle-id> <okr-id>", "Archive an objective"},
               {"unarchive <cycle-id> <okr-id>", "Restore an objective"}}),
      section("KEY RESULTS", 59,
              {{"key-results create <cycle-id> <okr-id>", "Create a key result"},
               {"key-results update <cycle-id> <okr-id> <kr-id>", "Update a key result"},
               {"key-results delete <cycle-id> <okr-id> <kr-id>", "Delete a key result"}}),
      section("COLLABORATORS", 59,
              {{"collaborators add <cycle-id> <okr-id>", "Add collaborators"},
               {"collaborators remove <cycle-id> <okr-id>", "Remove collaborators"}}),
      section("CHECK-INS", 59,
              {{"check-ins list <cycle-id> <okr-id>", "List check-ins"},
               {"check-ins get <cycle-id> <okr-id> <check-in-id>", "Get a check-in"},
               {"check-ins create <cycle-id> <okr-id>", "Create a check-in"},
               {"check-ins archive <cycle-id> <okr-id> <check-in-id>", "Archive a check-in"}}),
      // Here the padded column holds the description and the command follows.
      section("COMMON FLOWS", 24,
              {{"Find cycles", "kt okrs cycles list"},
               {"List OKRs in a cycle", "kt okrs list <cycle-id>"},
               {"Inspect one OKR", "kt okrs get <cycle-id> <okr-id>"},
               {"Latest evidence", "kt okrs check-ins list <cycle-id> <okr-id>"}}),
      section("REFERENCE", 33, {{"guide", "Domain reference \u2014 entities, hierarchy, fields"}}),
      {blank(), muted("Run 'kt okrs <command> -h' for detailed options and data fields."),
       muted("Run 'kt okrs guide' for the full domain reference."), blank()},
  });
  return kPage;
}

}  // namespace kt::cmd::okrs
