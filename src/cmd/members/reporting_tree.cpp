// kt members show-reporting-lines: the reporting structure of the active
// organization drawn as a tree, built on the client from the manager link of
// every member.
#include <fmt/format.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/show_view.h"
#include "cmd/members/subcommands.h"
#include "identity/identity.h"
#include "output/print.h"
#include "output/style.h"

namespace kt::cmd::members {
namespace {

constexpr std::string_view kShowReportingLinesLong =
    R"(Fetch all members of the active organization and render a tree from their
manager relationships. With a member ID the tree starts at that member and
shows the members below them; without one it starts from the members who have
no manager, the top of the organization. The tree is text under every
--output.

EXAMPLES
       Show the whole organization:

          kt members show-reporting-lines

       Show everyone below one member:

          kt members show-reporting-lines <member-id>)";

// The index and the children of the member list, built in one pass.
struct ReportingTree {
  std::unordered_map<std::string, const identity::Member*> index;
  std::unordered_map<std::string, std::vector<std::string>> children;
};

ReportingTree buildTree(const std::vector<identity::Member>& members) {
  ReportingTree tree;
  for (const auto& m : members) {
    tree.index.emplace(m.ID, &m);
    if (!m.ManagerMemberID.empty()) tree.children[m.ManagerMemberID].push_back(m.ID);
  }
  return tree;
}

// Every member whose manager is empty or names no member of the list, in the
// order of the list.
std::vector<std::string> topOfOrganization(const std::vector<identity::Member>& members,
                                           const ReportingTree& tree) {
  std::vector<std::string> roots;
  for (const auto& m : members) {
    if (m.ManagerMemberID.empty() || !tree.index.contains(m.ManagerMemberID)) {
      roots.push_back(m.ID);
    }
  }
  return roots;
}

// Draws one member and, below it, its reports. The IDs on the path from the
// root to this member are in path: a member met again there closes a manager
// loop, so its line is marked and the drawing does not descend into it again.
void printTree(const output::IO& io, const ReportingTree& tree, const std::string& id,
               const std::string& prefix, bool last, bool root,
               std::unordered_set<std::string>& path) {
  const auto found = tree.index.find(id);
  if (found == tree.index.end()) return;
  const identity::Member& m = *found->second;
  const bool loop = path.contains(id);

  const std::string name = m.AccountName();
  const std::string title = m.JobTitle();
  std::string rest = title == "-" ? "" : " (" + output::sanitizeLine(title) + ")";
  rest += "  " + mutedValue(io, m.ID);
  if (m.Status == 1) rest += " " + mutedValue(io, "[disabled]");
  if (loop) rest += " " + mutedValue(io, "[manager loop]");

  std::string line = "  ";
  if (root) {
    line += io.render(output::BoldStyle, output::sanitizeLine(name));
  } else {
    line += mutedValue(io, prefix + (last ? "└─ " : "├─ "));
    line += output::sanitizeLine(name);
  }
  io.writeOut(line + rest + "\n");
  if (loop) return;

  const auto kids = tree.children.find(id);
  if (kids == tree.children.end()) return;
  const std::string childPrefix = root ? "" : prefix + (last ? "   " : "│  ");
  path.insert(id);
  const auto& ids = kids->second;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    printTree(io, tree, ids[i], childPrefix, i + 1 == ids.size(), false, path);
  }
  path.erase(id);
}

Status runShowReportingLines(RunContext& r) {
  api::ListMembersParams request;
  request.IncludeJobs = true;
  auto members =
      collectAll<identity::Member>(pagesOf(request, inOrg(r, &api::Client::ListMembers)),
                                   request.ListParams, "fetching members", "parsing members");
  if (!members) return std::move(members).error();

  const ReportingTree tree = buildTree(*members);
  std::vector<std::string> roots;
  if (!r.args.empty()) {
    if (!tree.index.contains(r.arg())) return Error(fmt::format("member {} not found", r.arg()));
    roots.push_back(r.arg());
  } else {
    roots = topOfOrganization(*members, tree);
  }
  if (roots.empty()) return renderEmptyList(r.rt, "No members found.");

  const auto& io = r.io();
  io.writeOut("\n");
  std::unordered_set<std::string> path;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (i > 0) io.writeOut("\n");
    printTree(io, tree, roots[i], "", true, true, path);
  }
  io.writeOut("\n");
  output::Muted(io, fmt::format("{} member(s)", members->size()));
  io.writeOut("\n");
  return {};
}

}  // namespace

Subcommand showReportingLinesCommand() {
  return {.use = "show-reporting-lines [root-member-id]",
          .shortText = "Tree view of the reporting structure",
          .longText = kShowReportingLinesLong,
          .args = atMost(1),
          .run = runShowReportingLines};
}

}  // namespace kt::cmd::members
