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

// The running test program's own file (its folder holds the other programs).
inline boost::filesystem::path executable_path()
{
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

#endif
