#include "os/crash.h"

#include "core/logging.h"
#include "os/frame_info.h"
#include "os/logfiles.h"
#include "os/report.h"
#include "os/title.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <setjmp.h>
#include <signal.h>
#include <string>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>

namespace os {
namespace {

const int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int max_frames = 62;

// What the signal handler needs lives in static storage: it may not allocate,
// and it runs on a small stack of its own.
alignas(16) char alternate_stack[64 * 1024];
report signal_report;
void* signal_frames[max_frames];

// Where a fault during the stack walk returns to.
sigjmp_buf walk_escape;

// Set on the first entry into the terminate handler, never cleared.
bool in_handler = false;

const char* signal_name(int number)
{
    switch (number) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "?";
    }
}

pointer_form as_pointer(const void* address)
{
    return {reinterpret_cast<std::uintptr_t>(address)};
}

// The address of the instruction that raised the signal.
const void* faulting_instruction(const void* context)
{
    const ucontext_t* machine = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return reinterpret_cast<const void*>(machine->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return reinterpret_cast<const void*>(machine->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<const void*>(machine->uc_mcontext.pc);
#else
    static_cast<void>(machine);
    return nullptr;
#endif
}

// Tells the user on the terminal: the caption line, then the text. Before the
// streams are redirected standard error is the terminal, and a text already
// written there is not repeated. Async-signal-safe.
void show_message(const char* text, std::size_t length, bool on_stderr)
{
    int fd = terminal_stderr();
    if (fd < 0) {
        if (on_stderr)
            return;
        fd = STDERR_FILENO;
    }
    write_all(fd, title, std::strlen(title));
    write_all(fd, "\n", 1);
    write_all(fd, text, length);
    if (length == 0 || text[length - 1] != '\n')
        write_all(fd, "\n", 1);
}

void show_message(const char* text)
{
    show_message(text, std::strlen(text), false);
}

void escape_walk(int)
{
    siglongjmp(walk_escape, 1);
}

// Fills `signal_frames` with the return addresses of this thread; returns
// their number. A fault during the walk comes back here through
// `walk_escape` (see `capture_frames`), keeping the frames gathered before it.
int walk_stack()
{
    if (sigsetjmp(walk_escape, 0) == 0)
        return ::backtrace(signal_frames, max_frames);
    int count = 0;
    while (count < max_frames && signal_frames[count])
        ++count;
    return count;
}

// The stack walk of a signal report. A corrupt or lost stack makes the
// unwinder read memory that is not there: the walk then ends at that frame
// instead of faulting inside the handler, which would end the process with
// the report cut short. Async-signal-safe.
int capture_frames()
{
    for (void*& frame : signal_frames)
        frame = nullptr;
    struct sigaction escape{};
    escape.sa_handler = escape_walk;
    sigemptyset(&escape.sa_mask);
    escape.sa_flags = SA_ONSTACK | SA_NODEFER;
    struct sigaction previous_segv;
    struct sigaction previous_bus;
    ::sigaction(SIGSEGV, &escape, &previous_segv);
    ::sigaction(SIGBUS, &escape, &previous_bus);
    sigset_t faults;
    sigemptyset(&faults);
    sigaddset(&faults, SIGSEGV);
    sigaddset(&faults, SIGBUS);
    sigset_t previous_mask;
    ::pthread_sigmask(SIG_UNBLOCK, &faults, &previous_mask);

    const int count = walk_stack();

    ::pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
    ::sigaction(SIGSEGV, &previous_segv, nullptr);
    ::sigaction(SIGBUS, &previous_bus, nullptr);
    return count;
}

void fatal_signal_handler(int number, siginfo_t* info, void* context)
{
    const void* instruction = faulting_instruction(context);
    report& out = signal_report;
    out.clear();
    out << title << '\n';
    const std::size_t title_line = out.size();
    out << "unhandled signal\n";
    struct utsname system;
    if (::uname(&system) == 0)
        out << "system version: " << system.sysname << ' ' << system.release << " ('" << system.version
            << "') " << system.machine << '\n';
    out << "signal: " << decimal_form{static_cast<unsigned long>(number)} << " (" << signal_name(number)
        << ") @ " << as_pointer(instruction) << '\n';
    out << "parameters: " << pointer_form{static_cast<unsigned>(info->si_code)} << ' '
        << as_pointer(info->si_addr) << " \n";
    out << "stack trace (innermost first):\n";
    // The head goes out before the stack is walked, in case the walk itself faults.
    write_all(STDERR_FILENO, out.data(), out.size());
    const std::size_t head = out.size();

    frame_info(out, instruction);
    out << '\n';
    // The captured frames begin inside this handler; the callers of the
    // faulting function follow the faulting instruction's own entry.
    const int count = capture_frames();
    int first = 0;
    for (int i = 0; i < count; ++i) {
        if (signal_frames[i] == instruction) {
            first = i + 1;
            break;
        }
    }
    for (int i = first; i < count; ++i) {
        frame_info(out, signal_frames[i]);
        out << '\n';
    }
    write_all(STDERR_FILENO, out.data() + head, out.size() - head);
    show_message(out.data() + title_line, out.size() - title_line, true);

    // The handler was reset on entry: the signal now takes its default action.
    ::signal(number, SIG_DFL);
    ::raise(number);
}

// The readable name of a type from the runtime's internal name.
std::string readable_name(const char* name)
{
    if (name[0] == '*')
        ++name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : name;
    std::free(demangled);
    return result;
}

} // namespace

void install_UB_handler()
{
    // The unwinder is loaded on first use, which allocates: load it now.
    void* warm_up[1];
    ::backtrace(warm_up, 1);

    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_sigaction = fatal_signal_handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (const int number : fatal_signals)
        ::sigaction(number, &action, nullptr);
}

std::terminate_handler install_terminate_handler()
{
    return std::set_terminate(handle_exception);
}

void handle_exception()
{
    if (in_handler) {
        show_message("terminating recursively");
        std::abort();
    }
    in_handler = true;

    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) {
        show_message("terminating without an exception");
        std::abort();
    }
    std::string text = "uncaught exception (" + readable_name(type->name()) + ")\n";
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        // The text may repeat a value at any length: the layer quotes it,
        // and it stays a line.
        text += (logging::line() << error).str();
        text += '\n';
    } catch (...) {
        // A type not derived from std::exception has no text to add.
    }

    void* frames[max_frames];
    const int count = ::backtrace(frames, max_frames);
    if (count > 0)
        text += '\n';
    for (int i = 0; i < count; ++i) {
        report& line = signal_report;
        line.clear();
        frame_info(line, frames[i]);
        text.append(line.data(), line.size());
        text += '\n';
    }

    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    show_message(text.data(), text.size(), true);
    std::abort();
}

} // namespace os
