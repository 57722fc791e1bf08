#include "cmd/reference.h"

#include <algorithm>

namespace kt::cmd {
namespace {

constexpr std::size_t kFieldLineWidth = 72;

// Entity names are ASCII, so ASCII case folding is all a match can need.
std::string lowerASCII(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return out;
}

std::string_view trimSpace(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(kSpace);
  return s.substr(first, last - first + 1);
}

}  // namespace

std::vector<const Entity*> findEntityMatches(std::string_view name) {
  auto needle = lowerASCII(name);
  std::vector<const Entity*> matches;
  for (const auto& entity : entityCatalog()) {
    if (lowerASCII(entity.Name).find(needle) != std::string::npos) matches.push_back(&entity);
  }
  return matches;
}

const Entity* findEntity(std::string_view name) {
  auto needle = lowerASCII(name);
  for (const auto& entity : entityCatalog()) {
    if (lowerASCII(entity.Name) == needle) return &entity;
  }
  auto matches = findEntityMatches(name);
  return matches.size() == 1 ? matches.front() : nullptr;
}

std::string entityShortDescription(const Entity& entity) {
  const auto& table = entityShortDescriptions();
  if (auto it = table.find(entity.Name); it != table.end()) return it->second;
  auto text = trimSpace(entity.Description.substr(0, entity.Description.find('\n')));
  if (text.ends_with('.')) text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string> fieldLines(std::span<const std::string_view> names) {
  const std::string indent = "  ";
  std::vector<std::string> lines;
  std::string line = indent;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string item(names[i]);
    if (i + 1 < names.size()) item += ", ";
    if (line.size() + item.size() <= kFieldLineWidth || line == indent) {
      line += item;
    } else {
      lines.push_back(line);
      line = indent + item;
    }
  }
  if (line.size() > indent.size()) lines.push_back(line);
  return lines;
}

}  // namespace kt::cmd
