/* A test whose process waits in vfork for its child all the while the child
 * waits: the child ends once continued after a stop (SIGCONT, which nothing
 * else sends it), or after 10 s. A process blocked in vfork cannot stop; it
 * stands still for as long as its child stands stopped. Passes either way. */
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(void)
{
    sigset_t cont;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    /* Blocked, SIGCONT still continues the stopped child, then waits for it
       to take it. */
    sigprocmask(SIG_BLOCK, &cont, NULL);
    const struct timespec limit = {10, 0};
    const pid_t child = vfork();
    if (child == 0) {
        sigtimedwait(&cont, NULL, &limit);
        _exit(0);
    }
    int status;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                   WEXITSTATUS(status) == 0
               ? 0
               : 1;
}
