// The accounts group's pages: the help page (`kt accounts`, `kt accounts
// --help`) and the domain guide (`kt accounts guide`).
#include "cmd/accounts/subcommands.h"

namespace kt::cmd::accounts {

// The page is a function-local static, built on the first call and shared by every later call.
const HelpPage& helpPage() {
  static const HelpPage kPage = {
      blank(),
      heading("ACCOUNTS"),
      text("  An account is your login identity on Kestrine. It holds your name, email\n"
           "  and memberships in one or more organizations.\n"),
      blank(),
      heading("VIEW"),
      blank(),
      text("  get\n"
           "    Your account details and impersonation status.\n"
           "\n"
           "  show\n"
           "    Composite view of your account with all org memberships.\n"
           "\n"
           "  management <member-id>\n"
           "    Whether a member's account is org-managed, and who manages it.\n"
           "\n"),
      heading("ACTIONS"),
      blank(),
      text("  update-name --full-name <name>\n"
           "    Update your display name across all organizations.\n"
           "\n"),
      muted("Run 'kt accounts guide' for the full field reference and business rules."),
      muted("Run 'kt accounts <command> -h' for detailed options and data fields."),
      blank(),
  };
  return kPage;
}

// The guide page is built once, like the help page. Each row of the field table holds a field
// path, its type and a description.
const HelpPage& guidePage() {
  static const HelpPage kPage = {
      blank(),
      heading("ACCOUNTS", GuideHeadingStyle),
      text("  An account represents a login identity, with a name and an email address.\n"
           "  It can hold memberships in several organizations.\n"),
      blank(),
      heading("FIELDS", GuideHeadingStyle),
      columns({28, 10}, {{"id", "ULID", "Unique account identifier"},
                         {"full_name", "String", "Full name of the account holder"},
                         {"email", "String", "Email address (login identity)"},
                         {"members", "List", "Organization memberships"},
                         {"members[].organization.id", "ULID", "Organization identifier"},
                         {"members[].organization.name", "String", "Organization name"},
                         {"members[].roles", "List", "Roles in that organization"}}),
      blank(),
      heading("BUSINESS RULES", GuideHeadingStyle),
      text("  - An account is the login identity; memberships connect it to organizations.\n"
           "  - Updating the account name changes the display name across all organizations.\n"),
      blank(),
  };
  return kPage;
}

// Wraps the guide page as the group's guide subcommand, with the given short text.
Subcommand guideCommand() {
  return guide("Detailed reference for the accounts domain", guidePage());
}

}  // namespace kt::cmd::accounts
