#ifndef VRDN_TESTS_SUPPORT_TEST_SUPPORT_H
#define VRDN_TESTS_SUPPORT_TEST_SUPPORT_H

#include <boost/filesystem/operations.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

// Points an environment variable at a fresh folder "base" inside a new
// temporary folder for the life of the object.
class ScopedFolder {
public:
    explicit ScopedFolder(const char* variable)
        : variable(variable),
          folder(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-%%%%%%%%"))
    {
        const char* old = std::getenv(variable);
        saved = old ? old : "";
        had = old != nullptr;
        ::setenv(variable, base().c_str(), 1);
    }
    ~ScopedFolder()
    {
        if (had)
            ::setenv(variable, saved.c_str(), 1);
        else
            ::unsetenv(variable);
        boost::system::error_code ignored;
        boost::filesystem::remove_all(folder, ignored);
    }
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;

    boost::filesystem::path base() const { return folder / "base"; }

private:
    const char* variable;
    boost::filesystem::path folder;
    std::string saved;
    bool had;
};

// Collects what is written to a stream while it lives.
class StreamCapture {
public:
    explicit StreamCapture(std::ostream& stream) : stream(stream), saved(stream.rdbuf(out.rdbuf())) {}
    ~StreamCapture() { stream.rdbuf(saved); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    std::string text() const { return out.str(); }

private:
    std::ostream& stream;
    std::ostringstream out;
    std::streambuf* saved;
};

// Collects what the warning lines write to std::clog while it lives.
class ClogCapture : public StreamCapture {
public:
    ClogCapture() : StreamCapture(std::clog) {}
};

// How often `part` occurs in `text` (occurrences that overlap count too).
inline std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

inline std::string read_text(const boost::filesystem::path& path)
{
    std::ifstream in(path.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_text(const boost::filesystem::path& path, const std::string& text)
{
    std::ofstream(path.string(), std::ios::binary) << text;
}

// vrdn-script builds the achievements store before its first task, and in
// the fresh data folder of a test the store's first line reports that there
// is no file yet: the rest of the output of vrdn-script (standard error and
// output merged), or the whole output marked when that line is missing.
inline std::string after_store_report(const std::string& output)
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string report =
        std::string("\tNo Achievement file created yet! :: ") + (data ? data : "") + "/vrdn/achievements.cfg\n";
    const std::size_t end = output.find('\n') + 1;
    if (output.rfind("logging::warning ", 0) != 0 || end < report.size() ||
        output.compare(end - report.size(), report.size(), report) != 0)
        return "<no report of the achievements store> " + output;
    return output.substr(end);
}

// The running test program's own file (its folder holds the other programs).
inline boost::filesystem::path executable_path()
{
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

#endif
