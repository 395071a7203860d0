#include "FuzzHarness.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>

// Kartex's entry, compiled under this name into the fuzz targets.
int KartexMain(int argc, char* argv[]);

// The sanitizers end a process with exit code 1 by default, which is also
// Kartex's code of a fatal error: give their reports a code of their own.
extern "C" const char* __asan_default_options()
{
  return "exitcode=77:allocator_may_return_null=1:detect_leaks=0:abort_on_error=0";
}
extern "C" const char* __ubsan_default_options()
{
  return "exitcode=77:halt_on_error=1:print_stacktrace=1";
}
extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

// The inline 8-bit coverage counters of the whole executable.
extern "C" std::uint8_t __start___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern "C" std::uint8_t __stop___sancov_cntrs[] __attribute__((weak, visibility("hidden")));

namespace fuzz {

namespace {

// A child that runs longer than this is a hang.
constexpr unsigned kTimeLimitSeconds = 20;

class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

int counterPipe = -1;

void WriteAll(int fd, const std::uint8_t* p, std::size_t n)
{
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Registered in the child: runs before every other exit handler, so that
// neither libFuzzer's handler nor the static destructors run in the child.
void ChildExit(int status, void*)
{
  if (counterPipe >= 0 && __start___sancov_cntrs != nullptr)
    WriteAll(counterPipe, __start___sancov_cntrs,
             static_cast<std::size_t>(__stop___sancov_cntrs - __start___sancov_cntrs));
  _exit(status);
}

bool Verbose() { return std::getenv("FUZZ_VERBOSE") != nullptr; }

[[noreturn]] void RunChild(const std::vector<std::string>& args, int pipeOut)
{
  for (int sig : {SIGABRT, SIGILL, SIGFPE, SIGALRM, SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGXFSZ})
    std::signal(sig, SIG_DFL);
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(nullptr);
  counterPipe = pipeOut;
  on_exit(ChildExit, nullptr);

  if (chdir(Scratch().c_str()) != 0) _exit(3);
  int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    if (!Verbose()) dup2(null, STDOUT_FILENO);
  }
  static NullBuffer sink;
  if (!Verbose()) {
    std::cout.rdbuf(&sink);
    std::cerr.rdbuf(&sink);
  }

  std::vector<std::string> words;
  words.push_back("Kartex");
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  alarm(kTimeLimitSeconds);
  int rc = KartexMain(static_cast<int>(words.size()), argv.data());
  std::exit(rc);
}

}  // namespace

const std::string& Scratch()
{
  static const std::string dir = [] {
    const char* base = std::getenv("FUZZ_SCRATCH");
    std::string d = std::string(base != nullptr ? base : "/tmp") + "/kartex-fuzz-" +
                    std::to_string(getpid());
    std::string cmd = "mkdir -p '" + d + "'";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "fuzz: cannot create the scratch folder %s\n", d.c_str());
      std::abort();
    }
    return d;
  }();
  return dir;
}

void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
  std::string path = Scratch() + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void WriteFile(const std::string& name, const std::string& text)
{
  WriteFile(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void RunKartex(const std::vector<std::string>& args)
{
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("fuzz: pipe");
    std::abort();
  }
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("fuzz: fork");
    std::abort();
  }
  if (pid == 0) {
    close(fds[0]);
    RunChild(args, fds[1]);
  }
  close(fds[1]);

  // The child's counters, merged into ours: libFuzzer reads them after the run.
  const std::size_t n = __start___sancov_cntrs != nullptr
                            ? static_cast<std::size_t>(__stop___sancov_cntrs - __start___sancov_cntrs)
                            : 0;
  std::vector<std::uint8_t> theirs(n);
  std::size_t got = 0;
  for (;;) {
    std::uint8_t chunk[65536];
    ssize_t r = read(fds[0], chunk, sizeof chunk);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    for (ssize_t k = 0; k < r && got < n; ++k) theirs[got++] = chunk[k];
  }
  close(fds[0]);
  if (got == n)
    for (std::size_t k = 0; k < n; ++k)
      if (theirs[k] > __start___sancov_cntrs[k]) __start___sancov_cntrs[k] = theirs[k];

  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) {
      std::perror("fuzz: waitpid");
      std::abort();
    }
  if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1)) return;

  std::fprintf(stderr, "\nfuzz: FINDING: Kartex");
  for (const std::string& a : args) std::fprintf(stderr, " %s", a.c_str());
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    std::fprintf(stderr, " ran longer than %u s (hang)\n", kTimeLimitSeconds);
  else if (WIFSIGNALED(status))
    std::fprintf(stderr, " ended by signal %d (%s)\n", WTERMSIG(status), strsignal(WTERMSIG(status)));
  else
    std::fprintf(stderr, " ended with exit code %d\n", WEXITSTATUS(status));
  std::abort();
}

const char kParams[] =
    "#FROM     TO           EPH     TX     TY     TZ     D       RX      RY      RZ    dTX  dTY"
    "   dTZ   dD      dRX     dRY     dRZ\n"
    "ITRF2014  ETRF2014  1989.0    0.0    0.0    0.0  0.00    0.000   0.000   0.000   0.0  0.0"
    "   0.0  0.00    0.085   0.531  -0.770\n"
    "ITRF2014  ETRF2000  2010.0   54.7   52.2  -74.1  2.12    1.701  10.290 -16.632   0.1  0.1"
    "  -1.9  0.11    0.081   0.490  -0.792\n";

const char kCV[] =
    "     1 GSR100SVN  4292611.20977 1113640.01938 4569213.74451 0.00113 0.00079 0.00114"
    " -0.01870 0.01860 0.01110 0.00010 0.00010 0.00010 46.04829163100 14.54376451500"
    " 351.65300 0.00080 0.00060 0.00130 0.01130 0.02390 0.00070 0.00010 0.00010 0.00020"
    "  2022-01-01 12:00:00\n"
    "     2 GRAZ00AUT  4194423.83294 1162702.67815 4647245.43001 0.00100 0.00090 0.00100"
    " -0.01750 0.01880 0.01100 0.00010 0.00010 0.00010 47.06713000000 15.49348000000"
    " 538.30000 0.00080 0.00060 0.00130 0.01120 0.02380 0.00080 0.00010 0.00010 0.00020"
    "  2021-07-02 06:30:07.6\n";

}  // namespace fuzz
