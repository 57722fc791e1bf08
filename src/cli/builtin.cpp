// The built-in commands: `help`, `completion <shell>` and the hidden
// `__complete` that the completion scripts call for their candidates.
#include "cli/builtin.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/quote.h"
#include "output/io.h"

namespace kt::cli {
namespace {

// The built-in commands work without the program's set-up.
Status noSetup(Command&, const Args&) {
  // A default Status means success, as the contrast with Error in shellNamed shows. Doing nothing
  // here lets help and completion run before any of the program's set-up.
  return {};
}

// Each script calls the program's hidden __complete with the typed words and the current word,
// then reads its output. Each output line is a name, optionally followed by a tab and a
// description; one line starting with a colon holds the directive. withProgram fills in @PROG@
// before the script is printed. Bash keeps only the text before the tab.
constexpr std::string_view kBashScript = R"(# bash completion for @PROG@
# Load it into the current shell with:  source <(@PROG@ completion bash)

_@PROG@_complete() {
    local cur="${COMP_WORDS[COMP_CWORD]}"
    local line directive=0
    COMPREPLY=()
    while IFS= read -r line; do
        if [[ $line == :* ]]; then
            directive=${line#:}
        elif [[ -n $line ]]; then
            COMPREPLY+=("${line%%$'\t'*}")
        fi
    done < <("${COMP_WORDS[0]}" __complete "${COMP_WORDS[@]:1:COMP_CWORD-1}" "$cur" 2>/dev/null)
    # Directive 4: no file names when nothing matched.
    if (( directive & 4 )); then
        compopt +o default 2>/dev/null
    fi
    return 0
}

complete -o default -F _@PROG@_complete @PROG@
)";

// zsh hands the candidates to _describe, which splits the name from the description at a colon, so
// colons in names are escaped first. When there are no candidates, it offers files unless
// directive bit 4 is set.
constexpr std::string_view kZshScript = R"(#compdef @PROG@
# zsh completion for @PROG@
# Load it into the current shell with:  source <(@PROG@ completion zsh)
# or save it as _@PROG@ in a directory of $fpath.

_@PROG@() {
    local -a lines candidates
    local line name directive=0
    lines=("${(@f)$("${words[1]}" __complete "${(@)words[2,CURRENT-1]}" "${words[CURRENT]}" 2>/dev/null)}")
    for line in "${lines[@]}"; do
        if [[ $line == :* ]]; then
            directive=${line#:}
        elif [[ -n $line ]]; then
            name=${line%%$'\t'*}
            name=${name//:/\\:}
            if [[ $line == *$'\t'* ]]; then
                candidates+=("${name}:${line#*$'\t'}")
            else
                candidates+=("$name")
            fi
        fi
    done
    if (( ${#candidates} )); then
        _describe '@PROG@' candidates
    elif (( ! (directive & 4) )); then
        _files
    fi
}

if [[ "${funcstack[1]}" == "_@PROG@" ]]; then
    _@PROG@ "$@"
else
    compdef _@PROG@ @PROG@
fi
)";

// fish prints each line unchanged, leaving fish to treat the tab as the start of the description.
// It falls back to path completion only when nothing was printed and the directive is not 4.
constexpr std::string_view kFishScript = R"(# fish completion for @PROG@
# Load it into the current shell with:  @PROG@ completion fish | source
# or save it as ~/.config/fish/completions/@PROG@.fish

function __@PROG@_complete
    set -l tokens (commandline -opc)
    set -l current (commandline -ct)
    set -l directive 0
    set -l found 0
    for line in ($tokens[1] __complete $tokens[2..-1] "$current" 2>/dev/null)
        if string match -q -- ':*' $line
            set directive (string sub -s 2 -- $line)
        else if test -n "$line"
            printf '%s\n' $line
            set found 1
        end
    end
    # Directive 4: no file names when nothing matched.
    if test $found -eq 0; and test "$directive" != 4
        __fish_complete_path "$current"
    end
end

complete -c @PROG@ -e
complete -c @PROG@ -f -a '(__@PROG@_complete)'
)";

// When the current word is empty, the script appends a literal "", which completionsFor turns back
// into the empty word. Directive lines are skipped, and a line with no description uses its name
// as the tooltip.
constexpr std::string_view kPowerShellScript = R"(# PowerShell completion for @PROG@
# Load it into the current session with:
#   @PROG@ completion powershell | Out-String | Invoke-Expression

Register-ArgumentCompleter -Native -CommandName '@PROG@', '@PROG@.exe' -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)
    $elements = @($commandAst.CommandElements |
        Where-Object { $_.Extent.StartOffset -lt $cursorPosition } |
        ForEach-Object { $_.ToString() })
    $program = $elements[0]
    $words = @()
    if ($elements.Count -gt 1) { $words = @($elements[1..($elements.Count - 1)]) }
    if ($wordToComplete -eq '') {
        # Older PowerShell drops empty arguments to programs; @PROG@ reads a
        # literal "" as the empty word.
        $words += '""'
    }
    & $program __complete @words 2>$null | ForEach-Object {
        if ($_ -like ':*') { return }
        $parts = $_ -split "`t", 2
        $name = $parts[0]
        $description = if ($parts.Count -gt 1 -and $parts[1]) { $parts[1] } else { $name }
        [System.Management.Automation.CompletionResult]::new(
            $name, $name, 'ParameterValue', $description)
    }
}
)";

// Holds one shell's name, its script and the help text on how to load it, all as views of constant
// text.
struct ShellInfo {
  std::string_view name;
  std::string_view script;
  std::string_view howToLoad;
};

// The order here sets both the order of completion's subcommands and the order of shells in
// shellNamed's error message.
constexpr ShellInfo kShells[] = {
    {"bash", kBashScript,
     "To load completions in your current shell session:\n\n"
     "\tsource <(@PROG@ completion bash)\n\n"
     "To load completions for every new session, execute once:\n\n"
     "\tmkdir -p \"${XDG_DATA_HOME:-$HOME/.local/share}/bash-completion/completions\" && "
     "@PROG@ completion bash > "
     "\"${XDG_DATA_HOME:-$HOME/.local/share}/bash-completion/completions/@PROG@\"\n\n"
     "This needs the bash-completion package.\n"
     "You will need to start a new shell for this setup to take effect.\n"},
    {"zsh", kZshScript,
     "To load completions in your current shell session:\n\n"
     "\tsource <(@PROG@ completion zsh)\n\n"
     "To load completions for every new session, execute once:\n\n"
     "\tmkdir -p ~/.zfunc && @PROG@ completion zsh > ~/.zfunc/_@PROG@ && "
     "echo 'fpath=(~/.zfunc $fpath)' >> ${ZDOTDIR:-~}/.zshenv\n\n"
     "Completion must be enabled in your environment (autoload -U compinit; compinit).\n"
     "You will need to start a new shell for this setup to take effect.\n"},
    {"fish", kFishScript,
     "To load completions in your current shell session:\n\n"
     "\t@PROG@ completion fish | source\n\n"
     "To load completions for every new session, execute once:\n\n"
     "\tmkdir -p $__fish_config_dir/completions && "
     "@PROG@ completion fish > $__fish_config_dir/completions/@PROG@.fish\n\n"
     "You will need to start a new shell for this setup to take effect.\n"},
    {"powershell", kPowerShellScript,
     "To load completions in your current shell session:\n\n"
     "\t@PROG@ completion powershell | Out-String | Invoke-Expression\n\n"
     "To load completions for every new session, add the output of the above command\n"
     "to your PowerShell profile.\n"},
};

// Replaces every @PROG@ with program in a single left-to-right pass; for example, with program kt,
// _@PROG@_complete becomes _kt_complete. Near the end of the text, substr returns a shorter tail
// that cannot equal the placeholder, so the remaining characters are copied unchanged.
std::string withProgram(std::string_view text, std::string_view program) {
  std::string out;
  constexpr std::string_view kPlaceholder = "@PROG@";
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, kPlaceholder.size()) == kPlaceholder) {
      out += program;
      // Skipping past the whole placeholder means inserted text is never rescanned, even if
      // program itself contains @PROG@.
      i += kPlaceholder.size();
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

// The rule of `completion`: its subcommands took the shell names, so a word
// left over names none. It fails instead of showing the help, which would go
// into the file or `source` the script was meant for.
Status shellNamed(const Command& cmd, const Args& args) {
  // With no leftover words there is nothing to reject.
  if (args.empty()) return {};
  std::string shells;
  for (std::size_t i = 0; i < std::size(kShells); ++i) {
    // Joins the names with ", " and puts ", or " before the last one. For the four shells, i=1 and
    // i=2 give ", " and i=3 gives ", or ", yielding bash, zsh, fish, or powershell.
    if (i > 0) shells += i + 1 < std::size(kShells) ? ", " : ", or ";
    shells += kShells[i].name;
  }
  return Error(fmt::format("unknown shell {} for {}: must be {}", core::quote(args[0]),
                           core::quote(cmd.commandPath()), shells));
}

std::unique_ptr<Command> newHelpCommand() {
  auto cmd = std::make_unique<Command>("help [command]", "Help about any command");
  cmd->longText =
      "Help provides help for any command in the application.\n"
      "Simply type kt help [path to command] for full details.";
  cmd->persistentPreRun = noSetup;
  cmd->run = [](Command& self, const Args& args) -> Status {
    Command& root = self.root();
    // findCommand walks args from the root. If the target is the root itself with words left over,
    // the first leftover word matched no command, so it is reported as an unknown topic and the
    // root's usage is printed, still returning success.
    auto [target, rest] = findCommand(root, args);
    if (target == &root && !rest.empty()) {
      self.io().writeOut(fmt::format("Unknown help topic {}\n", core::quote(rest[0])) +
                         root.usageString());
      return {};
    }
    // Otherwise the command the walk reached prints its own help.
    target->help();
    return {};
  };
  return cmd;
}

std::unique_ptr<Command> newCompletionCommand(const std::string& program) {
  auto cmd = std::make_unique<Command>(
      "completion", "Generate the autocompletion script for the specified shell");
  // The program name is filled in when the command is built, so the text names the actual binary.
  cmd->longText = withProgram(
      "Generate the autocompletion script for @PROG@ for the specified shell.\n"
      "See each sub-command's help for details on how to use the generated script.\n",
      program);
  cmd->persistentPreRun = noSetup;
  // Any word after completion that names no shell subcommand fails here through shellNamed.
  cmd->args = shellNamed;
  for (const auto& shell : kShells) {
    auto sub = std::make_unique<Command>(
        std::string(shell.name),
        fmt::format("Generate the autocompletion script for {}", shell.name));
    sub->longText =
        withProgram(fmt::format("Generate the autocompletion script for the {} shell.\n\n{}",
                                shell.name, shell.howToLoad),
                    program);
    // Each shell subcommand accepts no words of its own.
    sub->args = noArgs();
    // The script is substituted once, when the command is built, and the lambda owns the resulting
    // string by value.
    sub->run = [script = withProgram(shell.script, program)](Command& self, const Args&) -> Status {
      self.io().writeOut(script);
      return {};
    };
    cmd->addCommand(std::move(sub));
  }
  return cmd;
}

std::unique_ptr<Command> newCompleteCommand() {
  auto cmd =
      std::make_unique<Command>("__complete [command-line]",
                                "Request shell completion choices for the specified command-line");
  cmd->hidden = true;
  // Flag parsing is off so that words such as --out reach completionsFor as plain words, not as
  // flags of __complete.
  cmd->disableFlagParsing = true;
  cmd->persistentPreRun = noSetup;
  cmd->run = [](Command& self, const Args& args) -> Status {
    // Writes the candidate lines and the directive line in a single write.
    self.io().writeOut(completionsFor(self.root(), args));
    return {};
  };
  return cmd;
}

std::vector<const Flag*> visibleFlags(const Command& cmd) {
  std::vector<const Flag*> out;
  // Each name is added once, and the first set to offer it wins, so the command's own flags shadow
  // persistent flags of the same name from itself or its ancestors. A hidden flag is skipped
  // without claiming its name, so a visible flag of that name further up is still offered.
  const auto addAll = [&](const FlagSet& set) {
    for (const auto& f : set.all()) {
      const bool seen = std::any_of(out.begin(), out.end(),
                                    [&](const Flag* g) { return g->name() == f->name(); });
      if (!f->hidden() && !seen) out.push_back(f.get());
    }
  };
  addAll(cmd.flags());
  // Walks from cmd up through each parent until the null parent above the root.
  for (const Command* c = &cmd; c != nullptr; c = c->parent()) addAll(c->persistentFlags());
  // Sorting by name makes the candidates come out in alphabetical order.
  std::sort(out.begin(), out.end(),
            [](const Flag* a, const Flag* b) { return a->name() < b->name(); });
  return out;
}

}  // namespace

void addBuiltinCommands(Command& root) {
  // A root with no subcommands gets none of the built-ins.
  if (!root.hasSubcommands()) return;
  // Each built-in is added only when no command of that name exists, so a program's own help or
  // completion is kept, and a second call adds nothing.
  if (root.subcommand("help") == nullptr) root.addCommand(newHelpCommand());
  if (root.subcommand("completion") == nullptr) root.addCommand(newCompletionCommand(root.name()));
  if (root.subcommand("__complete") == nullptr) root.addCommand(newCompleteCommand());
}

std::string completionsFor(Command& root, const Args& words) {
  // The output ends with one directive line. :4 tells the scripts not to fall back to file names,
  // and :0 leaves their default behavior in place.
  constexpr std::string_view kNoFiles = ":4\n";
  constexpr std::string_view kDefault = ":0\n";
  // The last word is the one being completed and may be empty; the words before it are the ones
  // already typed.
  std::string toComplete = words.empty() ? "" : words.back();
  // PowerShell sends a literal "" for an empty word, and it is read as empty here.
  if (toComplete == "\"\"") toComplete.clear();
  // Because words.end() - 1 would be invalid on an empty vector, an empty input gives an empty
  // typed list.
  Args typed(words.begin(), words.empty() ? words.end() : words.end() - 1);
  auto [cmd, rest] = findCommand(root, typed);

  // The word is the value of the flag before it: nothing to offer.
  if (!rest.empty() && rest.back().starts_with("--") &&
      rest.back().find('=') == std::string::npos) {
    if (const Flag* f = cmd->flag(rest.back().substr(2)); f != nullptr && f->takesValue()) {
      return std::string(kDefault);
    }
  }

  std::string out;
  if (toComplete.starts_with("-")) {
    // A word such as --name=va is already a flag value, so no candidates are listed.
    if (toComplete.find('=') != std::string::npos) return std::string(kDefault);
    // Only long forms are produced, each as --name, a tab and the usage. A lone - matches every
    // visible flag, while -x matches none.
    for (const Flag* f : visibleFlags(*cmd)) {
      const std::string word = "--" + f->name();
      if (word.starts_with(toComplete)) out += word + "\t" + f->usage() + "\n";
    }
    return out + std::string(kNoFiles);
  }
  // A leaf command has no words to offer, so the shell's default applies.
  if (!cmd->hasSubcommands()) return std::string(kDefault);
  std::vector<const Command*> subs;
  for (const auto& c : cmd->commands()) {
    // Unavailable commands are left out, and the prefix test makes an empty word match every
    // available subcommand.
    if (c->isAvailable() && c->name().starts_with(toComplete)) subs.push_back(c.get());
  }
  std::sort(subs.begin(), subs.end(),
            [](const Command* a, const Command* b) { return a->name() < b->name(); });
  for (const Command* c : subs) out += c->name() + "\t" + c->shortText + "\n";
  // :4 is sent even when nothing matched, which keeps the scripts from listing files after a
  // mistyped command name.
  return out + std::string(kNoFiles);
}

std::string completionScript(std::string_view shell, std::string_view program) {
  for (const auto& s : kShells) {
    if (s.name == shell) return withProgram(s.script, program);
  }
  // An unknown shell name yields an empty string, not an error.
  return {};
}

}  // namespace kt::cli
