/*
 * Builds the two introductory screens from fixed text and styles. styledBanner gives the title,
 * version and tagline. styledHelp repeats that header, then walks the sections table, rendering
 * each heading followed by its command and description rows. Every render receives the caller's
 * colour profile, so the same text comes out either plain or coloured.
 */
#include "cmd/root/root_help.h"

#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/build_config.h"

namespace kt::cmd {
namespace {

using output::rgb;
using output::Style;

// The banner and the help screen share the title and tagline, so both read the same.
constexpr std::string_view kTitle = "Kestrine CLI";
constexpr std::string_view kTagline = "Performance management from the command line.";

// The title and heading styles are the same except for the heading's top margin.
constexpr Style kTitleStyle = Style().withBold().withForeground(rgb(0x6366f1));
constexpr Style kVersionStyle = Style().withForeground(rgb(0x6b7280));
constexpr Style kHeadingStyle = Style().withBold().withForeground(rgb(0x6366f1)).withMarginTop(1);
// The fixed width gives every command cell the same size, so the descriptions start in one column.
constexpr Style kCommandStyle = Style().withBold().withWidth(38);
// Descriptions use the same style as the version text.
constexpr Style kDescriptionStyle = Style().withForeground(rgb(0x6b7280));

// One help line: the command as typed and what it does. Both views point at string literals.
struct Row {
  std::string_view command;
  std::string_view description;
};

// A titled group of rows. Sections and rows print in the order they are listed here.
struct HelpSection {
  std::string_view heading;
  std::vector<Row> rows;
};

// A function-local static builds the table on the first call, and every later call returns that
// same instance.
const std::vector<HelpSection>& sections() {
  // Some rows appear in more than one section, such as auth login, status and whoami, so rows are
  // not unique across sections.
  static const std::vector<HelpSection> kSections = {
      {"Getting Started",
       {
           {"kt auth login", "Sign in through the browser"},
           {"kt auth status", "Show the session and active organization"},
           {"kt organizations use", "Choose the active organization"},
       }},
      {"Common Flows",
       {
           {"kt auth whoami", "Show who you are acting as"},
           {"kt members list --match 'Ines Marlow'", "Find a member by name"},
           {"kt accomplishments list <member-id>", "A member's work evidence"},
           {"kt accomplishments list <member-id> --filter entry_date_from=2026-01-01",
            "Filter work evidence by review period"},
           {"kt tasks boards list <member-id>", "A member's task boards"},
           {"kt reviews list-reviews <cycle-id> --reviewee-member-id <member-id>",
            "List reviews about one member"},
           {"kt reviews get-review <review-id>", "Fetch one review by positional ID"},
       }},
      {"Auth",
       {
           {"kt auth login", "Sign in through the browser"},
           {"kt auth logout", "Sign out and forget the session"},
           {"kt auth status", "Show the session and active organization"},
           {"kt auth whoami", "Show identity, memberships and impersonation"},
           {"kt auth impersonate <member-id>", "Impersonate a member (sandbox)"},
           {"kt auth stop-impersonation", "Act as yourself again"},
       }},
      {"Configuration",
       {
           {"kt config init", "Configure URL and preferences"},
           {"kt config show", "Show the current configuration"},
           {"kt config set <key> <value>", "Set one configuration value"},
       }},
      {"Accounts",
       {
           {"kt accounts get", "Show your account"},
           {"kt accounts show", "Rich view with all memberships"},
       }},
      {"Organizations",
       {
           {"kt organizations list", "List your organizations"},
           {"kt organizations show [org-id]", "Rich view with units and members"},
           {"kt organizations use [org-id]", "Set active organization"},
       }},
      {"Members",
       {
           {"kt members list", "List members in active org"},
           {"kt members show <member-id>", "Rich profile with related data"},
           {"kt members get <member-id>", "Get member details (describe)"},
       }},
      {"Accomplishments",
       {
           {"kt accomplishments list [member-id]", "List entries (defaults to you)"},
           {"kt accomplishments get <entry-id>", "Get entry with AI metadata"},
           {"kt accomplishments show-insights", "Insights dashboard with charts"},
       }},
      {"Tasks",
       {
           {"kt tasks boards list", "List task boards (defaults to you)"},
           {"kt tasks list <board-id>", "List the tasks of a board"},
           {"kt tasks get <task-id>", "Get task details"},
       }},
      {"OKRs",
       {
           {"kt okrs cycles list --match 'Jan 2026'", "Find OKR cycles by date"},
           {"kt okrs list <cycle-id>", "List the objectives of a cycle"},
           {"kt okrs get <cycle-id> <okr-id>", "Get objective with key results"},
           {"kt okrs check-ins create ...", "Record progress on an objective"},
       }},
      {"Reviews",
       {
           {"kt reviews list-cycles", "List review cycles with progress"},
           {"kt reviews list-reviews <cycle-id>", "List the reviews of a cycle"},
           {"kt reviews list-reviews <cycle-id> --reviewee-member-id <member-id>",
            "Narrow to one reviewee"},
           {"kt reviews get-review <review-id>", "Read full review answer"},
           {"kt reviews list-tasks", "Your pending review tasks"},
           {"kt reviews tasks for-member <member-id>", "Cycle tasks a member owns, and blockers"},
           {"kt reviews show-cycle-progress", "Progress dashboard with charts"},
           {"kt reviews show-cycle-results", "Nine-box grid and results"},
       }},
      {"Engagement",
       {
           {"kt engagement surveys list", "List engagement surveys"},
           {"kt engagement surveys create", "Launch an engagement survey"},
           {"kt engagement surveys get <id>", "Get survey details"},
           {"kt engagement upcoming-status", "Next scheduled survey and cadence"},
       }},
      {"HRIS Sync",
       {
           {"kt hris status", "Whether an HRIS source is connected"},
           {"kt hris member <member-id>", "Why one member's data is stale"},
           {"kt hris runs", "Sync runs, newest first"},
           {"kt hris run <sync-run-id>", "One run with its audit log"},
       }},
      {"Audit",
       {
           {"kt audit list", "Who did what, when"},
           {"kt audit events --entity-id <id>", "Who changed one specific record"},
           {"kt audit get <event-id>", "One event with its full payload"},
       }},
      {"Reference",
       {
           {"kt reference entities", "Entity reference — fields, filters, relations"},
       }},
      {"Global Flags",
       {
           {"--output table|json|card", "Output format (default: table)"},
           {"--organization <org-id>", "Override active org for one command"},
           {"--match <regex>", "Client-side filter: match any column"},
           {"--sort <field>", "Server-side sort (-field for desc)"},
           {"--filter <field=value>", "Server-side filter (repeatable)"},
           {"--version", "Show version"},
       }},
  };
  // The reference points into the static and stays valid for the life of the program.
  return kSections;
}

std::string versionText() {
  // Prefixes the build version with "v" so it can be shown next to the title.
  return std::string("v") + build::kVersion;
}

}  // namespace

std::string styledBanner(output::ColorProfile profile) {
  // A leading blank line, then the title and version on one line indented two spaces, then the
  // tagline. Here the tagline stays unstyled.
  return fmt::format("\n  {} {}\n  {}\n", kTitleStyle.render(kTitle, profile),
                     kVersionStyle.render(versionText(), profile), kTagline);
}

std::string styledHelp(output::ColorProfile profile) {
  // Captures the profile once, so every description render below uses the caller's profile.
  const auto description = [&](std::string_view text) {
    return kDescriptionStyle.render(text, profile);
  };
  // Opens with a blank line, the same way the banner does.
  std::string out = "\n";
  out += fmt::format("  {} {}\n", kTitleStyle.render(kTitle, profile),
                     kVersionStyle.render(versionText(), profile));
  // Unlike in the banner, the tagline here takes the description style.
  out += "  " + description(kTagline) + "\n";
  for (const auto& section : sections()) {
    // Each heading gets a blank line and a two-space indent before it.
    out += "\n  " + kHeadingStyle.render(section.heading, profile) + "\n";
    for (const auto& row : section.rows) {
      // Nothing separates the command cell from its description; the spacing depends on the
      // command style's width.
      out +=
          "  " + kCommandStyle.render(row.command, profile) + description(row.description) + "\n";
    }
  }
  // Two closing tip lines follow the table, set off from it by a blank line.
  out += "\n  " +
         description("Run 'kt <group> -h' for commands, 'kt <group> guide' for domain reference.") +
         "\n";
  out += "  " +
         description(
             "Use exact groups: 'auth whoami', 'organizations ...', 'tasks boards ...', "
             "'reviews get-review <id>'.") +
         "\n";
  // A trailing blank line closes the screen, so the output ends with two line breaks.
  out += "\n";
  return out;
}

}  // namespace kt::cmd
