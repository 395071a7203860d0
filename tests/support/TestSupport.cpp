/*
 * Runs code and shell commands in separate processes and gathers what they write and how they end
 * into a ProcessResult. A forked child sends its streams through pipes, which are emptied before
 * the child is waited for. A shell command has its streams redirected to files in a new scratch
 * folder, which are read once it has ended. Scratch folders are noted in one static list, and the
 * process that created the list removes them when it exits.
 */
#include "TestSupport.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace testsupport {

namespace {

// Reads both pipes to their end without letting either fill up.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // poll skips a slot whose fd is -1. POLLHUP has to count as well, because a pipe whose
      // writer has gone may report nothing else, and only the read that returns 0 closes the slot.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        sinks[i]->append(buf, static_cast<size_t>(n));
      }
    }
  }
}

// WEXITSTATUS has a meaning only after a normal exit, so a death by signal becomes -1.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ProcessResult RunInChild(const std::function<void()>& body) {
  // Text still buffered at the fork would be copied into the child and written a second time, into
  // the captured output.
  std::cout.flush();
  std::cerr.flush();
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    FILE* devnull = std::fopen("/dev/null", "r");
    if (devnull) dup2(fileno(devnull), 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(outPipe[0]);
    close(errPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    body();
    std::exit(0);
  }
  // The parent must give up its write ends: read reports the end of a pipe only when no write end
  // is open, so Drain would wait forever.
  close(outPipe[1]);
  close(errPipe[1]);
  ProcessResult r;
  // Draining comes before waitpid, since a child blocked on a full pipe would never exit.
  Drain(outPipe[0], errPipe[0], r.out, r.err);
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = ExitCode(status);
  return r;
}

::testing::AssertionResult EndsFatally(const std::function<void()>& body, const std::string& out,
                                       const std::string& err) {
  const ProcessResult r = RunInChild(body);
  if (r.code == 1 && r.out == out && r.err == err) return ::testing::AssertionSuccess();
  ::testing::AssertionResult fault = ::testing::AssertionFailure();
  if (r.code != 1) fault << "\n  exit code " << r.code << ", expected 1";
  const struct {
    const char* stream;
    const std::string& got;
    const std::string& want;
  } parts[] = {{"standard output", r.out, out}, {"standard error", r.err, err}};
  for (const auto& p : parts)
    if (p.got != p.want)
      fault << "\n  " << p.stream << ":\n    got      " << ::testing::PrintToString(p.got)
            << "\n    expected " << ::testing::PrintToString(p.want);
  return fault;
}

ProcessResult RunCommand(const std::string& command, const std::string& input) {
  std::string dir = ScratchDir();
  std::string inPath = dir + "/stdin.txt";
  WriteFile(inPath, input);
  std::string outPath = dir + "/stdout.txt", errPath = dir + "/stderr.txt";
  // The parentheses apply the redirections to the whole command, even when it is a list or a
  // pipeline.
  std::string full = "(" + command + ") <'" + inPath + "' >'" + outPath + "' 2>'" + errPath + "'";
  int status = std::system(full.c_str());
  ProcessResult r;
  r.out = ReadFile(outPath);
  r.err = ReadFile(errPath);
  r.code = ExitCode(status);
  return r;
}

bool ToolAvailable(const std::string& tool) {
  return std::system(("command -v '" + tool + "' >/dev/null 2>&1").c_str()) == 0;
}

bool ToolsRequired() {
  const char* v = std::getenv("SUITE_REQUIRE_TOOLS");
  return v && std::string(v) == "1";
}

std::string TestData(const std::string& relative) {
  return std::string(SUITE_TEST_DATA) + "/" + relative;
}

std::string ScratchDir() {
  static int counter = 0;
  namespace fs = std::filesystem;
  // The process id keeps test programs running side by side apart, the counter the calls within
  // one of them.
  fs::path p = fs::temp_directory_path() /
               ("suite-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  fs::create_directories(p);
  static struct Cleanup {
    std::vector<fs::path> dirs;
    pid_t owner = getpid();
    ~Cleanup() {
      // A forked child inherits this list and runs the destructor in std::exit; without the test
      // it would delete folders its parent still uses.
      if (getpid() != owner) return;
      std::error_code ec;
      for (auto& d : dirs) fs::remove_all(d, ec);
    }
  } cleanup;
  cleanup.dirs.push_back(p);
  return p.string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream f(path, std::ios::binary);
  f << content;
}

}  // namespace testsupport

namespace testsupport {
std::string PythonCommand() {
  for (const char* py : {"python3", "/usr/bin/python3"}) {
    std::string probe = std::string(py) + " -c 'import numpy' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return py;
  }
  return "";
}
}  // namespace testsupport
