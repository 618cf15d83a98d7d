#pragma once
// Runs automation commands on a headless host, one a line:
//   wait SECONDS   frames for that much real time (0 to 30 days)
//   frames N       N frames (a whole number, 0 to 2147483647)
//   scene          the active scene's name
//   dump           the object tree
//   pref KEY       a preference ("(set)" only for a secret, "(absent)")
//   clock          the wall clock (UTC) as Unix seconds with milliseconds
//   quit
// Blank lines and lines starting with '#' are skipped. Words may be quoted
// with double quotes. A bad line prints an error naming it and the run goes on.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace gw {

class HeadlessHost;

struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;  // words[0] is the command
    std::string rest;                // the text after the command word, as written
};

class ScriptRunner {
public:
    // Returns an empty text on success, else the error to print.
    using Handler = std::function<std::string(const ScriptLine& line)>;

    ScriptRunner(HeadlessHost& host, std::ostream& out, std::ostream& err);

    void AddCommand(const std::string& name, Handler handler);
    // Runs to the end of input or `quit`; returns the number of lines that failed.
    int Run(std::istream& in);
    // Runs the script file at `path` ("-": standard input). Returns the
    // number of lines that failed, or -1 when the file cannot be read (a
    // directory, missing, unreadable, or a read error part way), with the
    // reason in `error`.
    int RunFile(const std::string& path, std::istream& standardInput, std::string& error);
    bool quit() const { return quit_; }

    std::ostream& out() { return out_; }
    HeadlessHost& host() { return host_; }

    static std::vector<std::string> SplitWords(const std::string& text);
    // A finite decimal number, the whole word.
    static bool ParseNumber(const std::string& text, double& out);
    // A number for a message: no exponent, no trailing zeros.
    static std::string NumberText(double value);

private:
    HeadlessHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Handler> commands_;
    bool quit_ = false;
};

}  // namespace gw
