#include "os/report.h"

#include <cstdio>
#include <sys/sendfile.h>
#include <unistd.h>

using ::write;
using std::fputs;

// Names that are not a write function taken as a value: names that only
// contain one, members, functions of other namespaces and classes, variables
// and enumerators of such a name (declared, assigned, indexed), words in
// comments and strings; and calls, which are checked as calls. None of this
// is found. auto w = ::write; &fprintf
enum class access { read, write };
enum plain_access { write_only, read_write };

struct Stream {
    bool write = false;
    int fwrite[2] = {0, 0};
    void flush() { write = false; }
    ssize_t put(int file, const char* outside) { return ::write(file, outside, 1); }
};

void named_not_taken(const char* outside, Stream& stream, std::FILE* file)
{
    auto rewrite = os::write_all_of;
    auto writer = &Stream::put;
    auto member = stream.write;
    auto pointed = (&stream)->fwrite[0];
    auto other = &Ogre::LogManager::write;
    auto mode = access::write;
    const char* text = "auto w = ::write; &fprintf";
    bool read, write;
    write = true;
    int fputs[2]{};
    fputs[0] = 1;
    int putc{0};
    ++putc;
    const int next = putc + 1;
    if (read)
        ::write(fileno(file), outside, 1);
    std::fputs(outside, file);
}
