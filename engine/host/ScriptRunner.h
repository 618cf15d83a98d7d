#pragma once
// Runs automation commands on a headless host, one a line:
//   wait SECONDS   frames for that much real time
//   frames N       N frames
//   scene          the active scene's name
//   dump           the object tree
//   pref KEY       a preference ("(set)" only for a secret, "(absent)")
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
    bool quit() const { return quit_; }

    std::ostream& out() { return out_; }
    HeadlessHost& host() { return host_; }

    static std::vector<std::string> SplitWords(const std::string& text);

private:
    HeadlessHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Handler> commands_;
    bool quit_ = false;
};

}  // namespace gw
