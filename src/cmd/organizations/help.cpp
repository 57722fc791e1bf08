// The organizations group's pages: the help page (`kt organizations`,
// `kt organizations --help`), the domain guide (`kt organizations guide`) and
// the page of the domains subgroup (`kt organizations domains`).
#include "cmd/organizations/subcommands.h"

namespace kt::cmd::organizations {
namespace {

// Shared by the help page and the guide, so both open with the same paragraph. Each line starts
// with two spaces and ends in a newline, as the other text blocks on these pages do.
constexpr std::string_view kIntro =
    "  An organization is the top-level container in Kestrine. It holds members,\n"
    "  org units, review cycles, OKRs, surveys and all other data. An organization\n"
    "  can be production (real company data) or sandbox (demo/test data).\n";

}  // namespace

// The page is a function-local static, built on the first call and reused afterwards; the returned
// reference stays valid for the rest of the program.
const HelpPage& helpPage() {
  static const HelpPage kPage = {
      blank(),
      heading("ORGANIZATIONS"),
      text(kIntro),
      blank(),
      text("  Most commands require an active organization. Set it with\n"
           "  'kt organizations use' or override it per command with --organization.\n"),
      blank(),
      heading("VIEW"),
      blank(),
      text("  list\n"
           "    List all organizations you belong to. Under --output json the active\n"
           "    organization carries \"active\": true.\n"
           "\n"
           "  get [org-id]\n"
           "    Details of an organization. Defaults to the active organization.\n"
           "\n"
           "  show [org-id]\n"
           "    Composite view with org units and member summary.\n"
           "\n"
           "  units list\n"
           "    List org units (departments, teams, cost centers).\n"
           "\n"
           "  units get <unit-id>\n"
           "    Details of an org unit.\n"
           "\n"
           "  invitations list\n"
           "    List pending invitations.\n"
           "\n"
           "  domains list\n"
           "    List verified domains.\n"
           "\n"
           "  onboarding get\n"
           "    Firmographics captured at sign-up: website, headcount band, HQ country.\n"
           "\n"),
      heading("COMMON FLOWS"),
      blank(),
      text("  Current org\n"
           "    kt organizations get\n"
           "\n"
           "  Switch org\n"
           "    kt organizations use <org-id>\n"
           "\n"
           "  Org shape\n"
           "    kt organizations show\n"
           "    kt organizations units list\n"
           "\n"),
      heading("ACTIONS"),
      blank(),
      text("  use [org-id]\n"
           "    Set the active organization. Opens an interactive picker when no ID is given.\n"
           "\n"
           "  create --name <name>\n"
           "    Create a new production organization. You are seated as its first\n"
           "    administrator.\n"
           "\n"
           "  create-sandbox\n"
           "    Create a sandbox organization pre-populated with demo data.\n"
           "\n"
           "  units create --name <name> [--parent-id <id>]\n"
           "    Create an org unit. Units form a hierarchy through an optional parent.\n"
           "    Requires: system_administrator or people_operations.\n"
           "\n"
           "  invitations create --email <email> [--role <role>...] [--expires-at <date>]\n"
           "    Invite someone to the organization by email.\n"
           "    Requires: system_administrator or people_operations.\n"
           "\n"
           "  invitations delete <id>\n"
           "    Delete a pending invitation. Existing members are not affected.\n"
           "    Requires: system_administrator or people_operations.\n"
           "\n"),
      muted("Run 'kt organizations guide' for the full field reference and business rules."),
      muted("Run 'kt organizations <command> -h' for detailed options and data fields."),
      blank(),
  };
  // Callers get the same object on every call, so nothing should hold a copy expecting it to
  // change.
  return kPage;
}

// Headings here use GuideHeadingStyle, which sets the guide apart from the help page's plain
// headings. In each columns call the two widths size the first two cells of a row, e.g. 28 for the
// field name and 10 for its type; the description cell gets no width.
const HelpPage& guidePage() {
  static const HelpPage kPage = {
      blank(),
      heading("ORGANIZATIONS", GuideHeadingStyle),
      text(kIntro),
      blank(),
      text("  A single account can belong to several organizations through memberships.\n"),
      blank(),
      heading("FIELDS", GuideHeadingStyle),
      columns({28, 10}, {{"id", "ULID", "Unique organization identifier"},
                         {"name", "String", "Organization display name"},
                         {"purpose", "Enum", "See PURPOSE CODES"},
                         {"settings", "Object", "Organization-level feature settings"}}),
      blank(),
      heading("PURPOSE CODES", GuideHeadingStyle),
      columns({5, 14}, {{"0", "Production", "Real company data; the primary workspace"},
                        {"1", "Sandbox", "Demo/test environment; can be reset or deleted freely"}}),
      blank(),
      heading("ORG UNITS", GuideHeadingStyle),
      text("  Units represent departments, teams or cost centers. They form a\n"
           "  hierarchy: each unit can have a parent unit.\n"
           "  Members are assigned to a unit, which scopes engagement survey results\n"
           "  and reporting views.\n"),
      blank(),
      columns({28, 10}, {{"unit.id", "ULID", "Unique unit identifier"},
                         {"unit.name", "String", "Unit name, e.g. \"Engineering\""},
                         {"unit.path", "String", "Full path, e.g. \"Acme > Engineering\""}}),
      blank(),
      heading("INVITATIONS", GuideHeadingStyle),
      text("  Invitations let new accounts join the organization.\n"
           "  An invitation is sent to an email address with specified roles.\n"
           "  Once accepted, a member is created linking the account to the organization.\n"),
      blank(),
      heading("BUSINESS RULES", GuideHeadingStyle),
      text("  - Each organization is isolated: members, reviews and data are not shared.\n"
           "  - Sandbox organizations are pre-populated with demo data for onboarding.\n"
           "  - Only the system_administrator role can manage organization settings and billing.\n"
           "  - Deleting an invitation does not affect existing members.\n"
           "  - Org units drive survey anonymity boundaries: results are only shown when\n"
           "    the unit has enough respondents to preserve anonymity.\n"),
      blank(),
  };
  // Built once like helpPage and reached only through guideCommand.
  return kPage;
}

// guide wraps the page into a subcommand with this short text, so `kt organizations guide` prints
// guidePage.
Subcommand guideCommand() {
  return guide("Detailed reference for the organizations domain", guidePage());
}

// Page of the domains subgroup. rows with width 28 lays out one command per row, name then short
// text; list is the subgroup's only entry.
const HelpPage& domainsPage() {
  static const HelpPage kPage = {
      blank(),
      heading("DOMAINS"),
      text("  Manage verified domains for the active organization.\n"),
      blank(),
      rows(28, {{"list", "List verified domains"}}),
      blank(),
      muted("Run 'kt organizations domains <command> -h' for detailed options."),
      blank(),
  };
  // Same one-time static pattern as the other two pages.
  return kPage;
}

}  // namespace kt::cmd::organizations
