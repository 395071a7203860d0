#include "FuzzHarness.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <streambuf>

extern char** environ;

// The sanitizers end a process with exit code 1 by default, which is also the
// programs' code of a fatal error: give their reports a code of their own.
// The stacks of allocations are not kept (each child would fault in pages of
// the stack depot for them); to see them in the report of a finding, run its
// input again with ASAN_OPTIONS=malloc_context_size=30.  The shadow of a
// block of up to 8 MiB is cleared in place rather than given back to the
// system: its pages, poisoned when the block was taken, are then not faulted
// in again when it is freed.
extern "C" const char* __asan_default_options()
{
  return "exitcode=77:allocator_may_return_null=1:detect_leaks=0:abort_on_error=0:"
         "malloc_context_size=0:clear_shadow_mmap_threshold=1048576";
}
extern "C" const char* __ubsan_default_options()
{
  return "exitcode=77:halt_on_error=1:print_stacktrace=1";
}

// The inline 8-bit coverage counters of the whole executable.
extern "C" std::uint8_t __start___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern "C" std::uint8_t __stop___sancov_cntrs[] __attribute__((weak, visibility("hidden")));

// UndefinedBehaviorSanitizer's cache of the dynamic types it has found sound
// (hashes of a vtable and a static type; the same in every fork).  Its size
// is the runtime's; TypeCache() holds it to the size the harness copies.
extern "C" std::uintptr_t __ubsan_vptr_type_cache[] __attribute__((weak));

namespace fuzz {

namespace {

// A child that runs longer than this is a hang.
constexpr unsigned kTimeLimitSeconds = 20;

// The descriptors of the fork server and its children: the libFuzzer process
// writes one byte to `go` to start the waiting child; the child (or, when the
// child ended otherwise, the server) writes one byte to `done`.
constexpr int kGoFd = 200;
constexpr int kDoneFd = 201;
constexpr int kSharedFd = 202;
constexpr char kServerVariable[] = "FUZZ_FORK_SERVER";

// The entries of UndefinedBehaviorSanitizer's cache of dynamic types that
// the harness copies: the cache is used only when its symbol has this size.
constexpr std::size_t kTypeCacheSize = 128;

// The room for the arguments of a run, their NULs included.
constexpr std::size_t kArgBytes = 1 << 16;

enum Outcome : std::int32_t { kExited, kNonFinite, kSignalled };

// The memory the libFuzzer process, the server and the children share; the
// coverage counters follow it.
struct Shared {
  // The request: its number, and the arguments, each ended by a NUL.
  std::uint64_t run;
  std::uint32_t argBytes;
  char args[kArgBytes];
  // The reply: the last run that ended with exit code 0 or 1 (its child
  // fills the fields below), how the run ended, its exit code or signal,
  // where it wrote a non-finite value, and whether the counters are its own.
  std::uint64_t cleanRun;
  std::int32_t outcome;
  std::int32_t code;
  std::uint32_t countersValid;
  char message[1024];
  // The clean child's cache of checked dynamic types.
  std::uintptr_t typeCache[kTypeCacheSize];
};

std::size_t CounterCount()
{
  return __start___sancov_cntrs != nullptr
             ? static_cast<std::size_t>(__stop___sancov_cntrs - __start___sancov_cntrs)
             : 0;
}

std::size_t SharedSize() { return sizeof(Shared) + CounterCount(); }

Shared* shared = nullptr;

std::uint8_t* SharedCounters() { return reinterpret_cast<std::uint8_t*>(shared + 1); }

// The sanitizer's cache of dynamic types, or null when the executable has
// none or its symbol is not of kTypeCacheSize entries (another runtime): then
// the children check their types each.
std::uintptr_t* TypeCache()
{
  if (__ubsan_vptr_type_cache == nullptr) return nullptr;
  Dl_info info;
  void* entry = nullptr;
  if (dladdr1(__ubsan_vptr_type_cache, &info, &entry, RTLD_DL_SYMENT) == 0) return nullptr;
  const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
  if (symbol == nullptr || info.dli_sname == nullptr ||
      std::strcmp(info.dli_sname, "__ubsan_vptr_type_cache") != 0 ||
      symbol->st_size != kTypeCacheSize * sizeof(std::uintptr_t))
    return nullptr;
  return __ubsan_vptr_type_cache;
}

// Set by the fork server before its first fork (TypeCache()).
std::uintptr_t* typeCache = nullptr;

// Removes a file or a folder with all it holds.
void Remove(const std::string& path)
{
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (ec) std::fprintf(stderr, "fuzz: cannot remove %s: %s\n", path.c_str(), ec.message().c_str());
}

// The process that made the scratch folder removes it when it ends: at its
// exit, and before the abort of a finding (libFuzzer ends a crashed run
// without the exit handlers; the finding's input is kept by libFuzzer).
pid_t scratchOwner = 0;

void RemoveScratch()
{
  if (scratchOwner == getpid()) Remove(Scratch());
}

// Ends the libFuzzer process on a finding or an error of the harness; its
// abort handler keeps the input.
[[noreturn]] void Abort()
{
  RemoveScratch();
  std::abort();
}

[[noreturn]] void Fail(const char* what)
{
  std::fprintf(stderr, "fuzz: %s: %s\n", what, std::strerror(errno));
  Abort();
}

bool ReadByte(int fd)
{
  char c;
  for (;;) {
    const ssize_t r = read(fd, &c, 1);
    if (r == 1) return true;
    if (r < 0 && errno == EINTR) continue;
    return false;
  }
}

bool WriteByte(int fd)
{
  const char c = 1;
  for (;;) {
    const ssize_t w = write(fd, &c, 1);
    if (w == 1) return true;
    if (w < 0 && errno == EINTR) continue;
    return false;
  }
}

// Waits at most `ms` milliseconds for a byte.
bool AwaitByte(int fd, int ms)
{
  pollfd p = {fd, POLLIN, 0};
  int r;
  while ((r = poll(&p, 1, ms)) < 0 && errno == EINTR) {
  }
  return r == 1 && ReadByte(fd);
}

// ---- the child ---------------------------------------------------------

// Standard output and standard error of the child: searched, and passed on
// to `next` (none unless FUZZ_VERBOSE is set).
class WatchBuffer : public std::streambuf {
 public:
  WatchBuffer(NonFiniteWatch& watch, std::streambuf* next) : watch_(watch), next_(next)
  {
    setp(buf_, buf_ + sizeof buf_);
  }
  void Drain()
  {
    const std::streamsize n = pptr() - pbase();
    watch_.Feed(pbase(), static_cast<std::size_t>(n));
    if (next_ != nullptr) {
      next_->sputn(pbase(), n);
      next_->pubsync();
    }
    setp(buf_, buf_ + sizeof buf_);
  }

 protected:
  int_type overflow(int_type ch) override
  {
    Drain();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override
  {
    Drain();
    return 0;
  }

 private:
  NonFiniteWatch& watch_;
  std::streambuf* next_;
  char buf_[1 << 16];
};

NonFiniteWatch* outWatch = nullptr;
NonFiniteWatch* errWatch = nullptr;
WatchBuffer* outBuffer = nullptr;
WatchBuffer* errBuffer = nullptr;

// The files the run left in its folder: its result files, and the inputs,
// which hold no nan or inf when the test applies.
bool SearchFiles(std::string& where)
{
  DIR* d = opendir(".");
  if (d == nullptr) return false;
  bool found = false;
  while (dirent* e = readdir(d)) {
    struct stat st;
    if (e->d_type != DT_REG &&
        (e->d_type != DT_UNKNOWN || stat(e->d_name, &st) != 0 || !S_ISREG(st.st_mode)))
      continue;
    // Read with plain descriptors: the sanitizer keeps a record of every FILE.
    const int f = open(e->d_name, O_RDONLY);
    if (f < 0) continue;
    const std::string what = std::string("the file ") + e->d_name;
    NonFiniteWatch watch(kProgram.exception, what.c_str());
    char chunk[1 << 16];
    ssize_t n;
    while ((n = read(f, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) watch.Feed(chunk, static_cast<std::size_t>(n));
    close(f);
    watch.Finish();
    if (watch.Found()) {
      where = watch.Where();
      found = true;
      break;
    }
  }
  closedir(d);
  return found;
}

// Registered in the child: runs before every other exit handler, so that the
// static destructors do not run in the child (the programs end that way).
std::uint64_t childRun = 0;

void ChildExit(int status, void*)
{
  const std::size_t n = CounterCount();
  if (n > 0) std::memcpy(SharedCounters(), __start___sancov_cntrs, n);
  shared->countersValid = 1;
  shared->outcome = kExited;
  shared->code = status;
  if (status == 0) {
    outBuffer->Drain();
    errBuffer->Drain();
    outWatch->Finish();
    errWatch->Finish();
    std::string where;
    if (outWatch->Found())
      where = outWatch->Where();
    else if (errWatch->Found())
      where = errWatch->Where();
    else
      SearchFiles(where);
    if (!where.empty()) {
      shared->outcome = kNonFinite;
      std::snprintf(shared->message, sizeof shared->message, "%s", where.c_str());
    }
  }
  if (typeCache != nullptr) std::memcpy(shared->typeCache, typeCache, sizeof shared->typeCache);
  shared->cleanRun = childRun;
  WriteByte(kDoneFd);
  _exit(status);
}

[[noreturn]] void RunChild(const std::string& scratch)
{
  for (int sig : {SIGABRT, SIGILL, SIGFPE, SIGALRM, SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGXFSZ,
                  SIGPIPE})
    std::signal(sig, SIG_DFL);
  alarm(kTimeLimitSeconds);
  if (chdir(scratch.c_str()) != 0) _exit(3);
  const bool verbose = std::getenv("FUZZ_VERBOSE") != nullptr;
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    if (!verbose) dup2(null, STDOUT_FILENO);
    close(null);
  }

  static NonFiniteWatch out(kProgram.exception, "the report");
  static NonFiniteWatch err(kProgram.exception, "standard error");
  static WatchBuffer outBuf(out, verbose ? std::cout.rdbuf() : nullptr);
  static WatchBuffer errBuf(err, verbose ? std::cerr.rdbuf() : nullptr);
  outWatch = &out;
  errWatch = &err;
  outBuffer = &outBuf;
  errBuffer = &errBuf;
  std::cout.rdbuf(&outBuf);
  std::cerr.rdbuf(&errBuf);
  on_exit(ChildExit, nullptr);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kProgram.name));
  for (std::size_t k = 0; k < shared->argBytes; k += std::strlen(shared->args + k) + 1)
    argv.push_back(shared->args + k);
  const int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);
  std::exit(kProgram.entry(argc, argv.data()));
}

// ---- the fork server ---------------------------------------------------

// Done in the spare before it waits, so that the run finds its stack its own.
[[gnu::noinline]] void TouchStack()
{
  volatile char stack[64 << 10];
  for (std::size_t k = 0; k < sizeof stack; k += 4096) stack[k] = 0;
}

// A child forked ahead.  It waits on `go`; when it takes the byte it tells the
// server the run's number through `taken`, and the server forks the next one.
// The server holds the read end of each child's `life` pipe: its end of file
// is the end of the child, whichever way it went.
struct Child {
  pid_t pid = -1;
  int life = -1;
  std::uint64_t run = 0;
};

int takenRead = -1;
int takenWrite = -1;

Child ForkSpare(const std::string& scratch)
{
  int life[2];
  if (pipe(life) != 0) Fail("pipe");
  Child c;
  c.pid = fork();
  if (c.pid < 0) Fail("fork");
  if (c.pid == 0) {
    close(life[0]);
    close(takenRead);
    // The counters start from zero (the start-up is not the input's); clearing
    // them here also copies their pages before the input runs.
    if (CounterCount() > 0) std::memset(__start___sancov_cntrs, 0, CounterCount());
    TouchStack();
    if (!ReadByte(kGoFd)) _exit(0);  // the libFuzzer process has gone
    childRun = shared->run;
    if (write(takenWrite, &childRun, sizeof childRun) != sizeof childRun) _exit(0);
    close(takenWrite);
    close(kGoFd);
    RunChild(scratch);
  }
  close(life[1]);
  c.life = life[0];
  return c;
}

// Maps every page of the executable into the server and lets the forks
// inherit these mappings: a fork copies the page table entries of a private
// mapping only when it holds pages of its own, so each child faulted in again
// the program's code, which the server never ran.  One page of each mapping
// is made the server's own (written with the byte it holds) for that.  The
// libraries are left to fault: the children use a small part of them, and
// copying all their entries at every fork cost more than that.  Without
// MADV_POPULATE_READ (older kernel headers) the children fault it in.
void ShareExecutableMappings()
{
#ifdef MADV_POPULATE_READ
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return;
  exe[n] = '\0';
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) return;
  char line[8192];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    unsigned long from, to;
    char perms[8];
    int path = 0;
    if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %n", &from, &to, perms, &path) != 3 ||
        path == 0)
      continue;
    line[std::strcspn(line, "\n")] = '\0';
    if (std::strcmp(line + path, exe) != 0 || perms[0] != 'r' || perms[1] == 'w' || perms[3] != 'p')
      continue;
    char* const at = reinterpret_cast<char*>(from);
    const std::size_t size = to - from;
    if (madvise(at, size, MADV_POPULATE_READ) != 0) continue;
    const int prot = PROT_READ | (perms[2] == 'x' ? PROT_EXEC : 0);
    if (mprotect(at, size, prot | PROT_WRITE) != 0) continue;
    *static_cast<volatile char*>(at) = *static_cast<volatile char*>(at);
    mprotect(at, size, prot);
  }
  std::fclose(maps);
#endif
}

// The dynamic types a clean child has checked go into the server's cache,
// so that the next children do not check them again (each check of a type
// not in the cache tests the memory of its table with system calls).
void LearnTypes()
{
  if (typeCache == nullptr) return;
  for (std::size_t k = 0; k < kTypeCacheSize; ++k)
    if (shared->typeCache[k] != 0) typeCache[k] = shared->typeCache[k];
}

[[noreturn]] void Serve()
{
  ShareExecutableMappings();
  typeCache = TypeCache();
  void* mem = mmap(nullptr, SharedSize(), PROT_READ | PROT_WRITE, MAP_SHARED, kSharedFd, 0);
  if (mem == MAP_FAILED) Fail("mmap in the fork server");
  shared = static_cast<Shared*>(mem);
  std::signal(SIGPIPE, SIG_IGN);
  const char* dir = std::getenv(kServerVariable);
  const std::string scratch = dir != nullptr ? dir : ".";
  int taken[2];
  if (pipe(taken) != 0) Fail("pipe");
  takenRead = taken[0];
  takenWrite = taken[1];

  Child spare = ForkSpare(scratch);
  std::vector<Child> running;
  std::vector<pollfd> fds;
  for (;;) {
    fds.assign({{takenRead, POLLIN, 0}, {spare.life, POLLIN, 0}});
    for (const Child& c : running) fds.push_back({c.life, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      Fail("poll");
    }
    if ((fds[0].revents & POLLIN) != 0) {
      // The spare has taken a run: the next one is forked while it runs.
      std::uint64_t run = 0;
      if (read(takenRead, &run, sizeof run) != sizeof run) Fail("read");
      spare.run = run;
      running.push_back(spare);
      spare = ForkSpare(scratch);
      continue;
    }
    if (fds[1].revents != 0) break;  // the spare left: the libFuzzer process has gone
    for (std::size_t k = running.size(); k-- > 0;) {
      if (fds[2 + k].revents == 0) continue;
      const Child c = running[k];
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
      close(c.life);
      int status = 0;
      while (waitpid(c.pid, &status, 0) < 0)
        if (errno != EINTR) Fail("waitpid");
      if (shared->cleanRun >= c.run) {  // it has replied itself
        LearnTypes();
        continue;
      }
      // A signal, a sanitizer's exit code, or an exit that bypassed the
      // exit handlers: the server replies for the child.
      shared->countersValid = 0;
      if (WIFSIGNALED(status)) {
        shared->outcome = kSignalled;
        shared->code = WTERMSIG(status);
      } else {
        shared->outcome = kExited;
        shared->code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      WriteByte(kDoneFd);
    }
  }
  for (const Child& c : running) waitpid(c.pid, nullptr, 0);
  waitpid(spare.pid, nullptr, 0);
  _exit(0);
}

// ---- the libFuzzer process ---------------------------------------------

int goFd = -1;
int doneFd = -1;
std::uint64_t runs = 0;
std::set<std::string> inputs;  // the files written by WriteFile

void StartServer()
{
  const int mem = memfd_create("fuzz-shared", MFD_CLOEXEC);
  if (mem < 0) Fail("memfd_create");
  if (ftruncate(mem, static_cast<off_t>(SharedSize())) != 0) Fail("ftruncate");
  void* p = mmap(nullptr, SharedSize(), PROT_READ | PROT_WRITE, MAP_SHARED, mem, 0);
  if (p == MAP_FAILED) Fail("mmap");
  shared = static_cast<Shared*>(p);

  int go[2], done[2];
  if (pipe2(go, O_CLOEXEC) != 0 || pipe2(done, O_CLOEXEC) != 0) Fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, go[0], kGoFd);
  posix_spawn_file_actions_adddup2(&actions, done[1], kDoneFd);
  posix_spawn_file_actions_adddup2(&actions, mem, kSharedFd);

  // The server binds every symbol at its start, so that no child does.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.push_back(std::string(kServerVariable) + "=" + Scratch());
  env.push_back("LD_BIND_NOW=1");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char name[] = "fuzz-fork-server";
  char* argv[] = {name, nullptr};

  pid_t pid;
  if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data()) != 0)
    Fail("starting the fork server");
  posix_spawn_file_actions_destroy(&actions);
  close(go[0]);
  close(done[1]);
  close(mem);
  goFd = go[1];
  doneFd = done[0];
}

// Whatever an earlier run left in the scratch folder goes before the next.
void RemoveLeftovers()
{
  DIR* d = opendir(Scratch().c_str());
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == ".." || inputs.count(name) != 0) continue;
    Remove(Scratch() + "/" + name);
  }
  closedir(d);
}

}  // namespace

const std::string& Scratch()
{
  static const std::string dir = [] {
    const char* base = std::getenv("FUZZ_SCRATCH");
    std::string d = std::string(base != nullptr ? base : "/tmp") + "/" + kProgram.name +
                    "-fuzz-" + std::to_string(getpid());
    std::string cmd = "mkdir -p '" + d + "'";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "fuzz: cannot create the scratch folder %s\n", d.c_str());
      std::abort();
    }
    return d;
  }();
  // Registered once the folder's name is made, so that it is removed before
  // the name is destroyed.
  static const int removal = [] {
    scratchOwner = getpid();
    return std::atexit(RemoveScratch);
  }();
  (void)removal;
  return dir;
}

void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
  inputs.insert(name);
  const std::string path = Scratch() + "/" + name;
  // An input that is not on disk whole would not be the one the run read.
  FILE* f = std::fopen(path.c_str(), "wb");
  const bool written = f != nullptr && (size == 0 || std::fwrite(data, 1, size, f) == size);
  if (f == nullptr || std::fclose(f) != 0 || !written) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    Abort();
  }
}

void WriteFile(const std::string& name, const std::string& text)
{
  WriteFile(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void Run(const std::vector<std::string>& args, std::string_view numbers)
{
  if (shared == nullptr) StartServer();
  RemoveLeftovers();

  // Arguments beyond the room are an error of the harness, not cut: a
  // finding must replay the run as it ran.
  std::size_t at = 0;
  for (const std::string& a : args) {
    if (at + a.size() + 1 > kArgBytes) {
      std::fprintf(stderr, "\nfuzz: the arguments of a run take more than the %zu bytes the harness"
                           " passes (give a smaller -max_len)\n", kArgBytes);
      Abort();
    }
    std::memcpy(shared->args + at, a.c_str(), a.size() + 1);
    at += a.size() + 1;
  }
  shared->argBytes = static_cast<std::uint32_t>(at);
  shared->run = ++runs;
  shared->countersValid = 0;

  if (!WriteByte(goFd) || !AwaitByte(doneFd, (kTimeLimitSeconds + 30) * 1000)) {
    std::fprintf(stderr, "fuzz: the fork server has gone\n");
    Abort();
  }

  // The child's counters, merged into ours: libFuzzer reads them after the run.
  if (shared->countersValid != 0) {
    const std::uint8_t* theirs = SharedCounters();
    std::uint8_t* ours = __start___sancov_cntrs;
    for (std::size_t k = 0, n = CounterCount(); k < n; ++k)
      if (theirs[k] > ours[k]) ours[k] = theirs[k];
  }

  const int code = shared->code;
  if (shared->outcome == kExited && (code == 0 || code == 1)) return;
  if (shared->outcome == kNonFinite && !HoldsOnlyFiniteNumbers(numbers, kProgram.numbers)) return;

  std::fprintf(stderr, "\nfuzz: FINDING: %s", kProgram.name);
  for (const std::string& a : args) std::fprintf(stderr, " %s", a.c_str());
  if (shared->outcome == kNonFinite)
    std::fprintf(stderr, " ended with exit code 0 and printed a non-finite value for finite input"
                         " (%s)\n", shared->message);
  else if (shared->outcome == kSignalled && code == SIGALRM)
    std::fprintf(stderr, " ran longer than %u s (hang)\n", kTimeLimitSeconds);
  else if (shared->outcome == kSignalled)
    std::fprintf(stderr, " ended by signal %d (%s)\n", code, strsignal(code));
  else
    std::fprintf(stderr, " ended with exit code %d\n", code);
  Abort();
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

// libFuzzer calls this first thing in main: in the fork server, started by
// the first Run from this executable, it serves and never returns.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  if (std::getenv(fuzz::kServerVariable) != nullptr) fuzz::Serve();
  return 0;
}
