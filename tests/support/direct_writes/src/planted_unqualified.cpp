#include <err.h>
#include <iostream>

using namespace std;
using std::clog;

// The streams named without std::, and the err.h calls, called or taken.
void planted_unqualified(const char* outside)
{
    cerr << outside;
    clog << outside;
    ::std::cout << outside;
    wcerr << L"wide";
    ostream& alias{cout};
    warnx("%s", outside);
    err(1, "%s", outside);
    auto warning = &warnx;
}
