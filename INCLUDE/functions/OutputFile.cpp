#include "functions/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// The file a chain of symbolic links leads to (a relative target is taken
// from the link's folder); the name itself when it is no link.
std::string FollowLinks(std::string path)
{
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<std::size_t>(st.st_size) + 1, '\0');
    ssize_t n = 0;
    while ((n = readlink(path.c_str(), target.data(), target.size())) ==
           static_cast<ssize_t>(target.size()))
      target.resize(2 * target.size());
    if (n <= 0) return path;
    target.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (target[0] != '/' && slash != std::string::npos) target.insert(0, path, 0, slash + 1);
    path = target;
  }
  return path;
}

// The folder of a path and its last part.
void Split(const std::string& path, std::string& folder, std::string& leaf)
{
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    leaf = path;
  } else {
    folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    leaf = path.substr(slash + 1);
  }
}

// What a name names: an existing file by its device and inode; a file that is
// not there yet by the device and inode of its folder and its last part.
struct FileKey {
  dev_t dev = 0;
  ino_t ino = 0;
  std::string leaf;  // empty for an existing file
};

bool KeyOf(const std::string& name, FileKey& key)
{
  if (name.empty()) return false;
  // The system follows the links of an existing file itself, also those that
  // name no path (/dev/stdout on a pipe).
  struct stat st {};
  if (stat(name.c_str(), &st) == 0) {
    key = {st.st_dev, st.st_ino, std::string()};
    return true;
  }
  if (errno != ENOENT) return false;
  const std::string path = FollowLinks(name);
  std::string folder, leaf;
  Split(path, folder, leaf);
  if (leaf.empty() || stat(folder.c_str(), &st) != 0) return false;
  key = {st.st_dev, st.st_ino, leaf};
  return true;
}

// The temporary being written, for the exit and the signal handlers: there is
// one result file at a time.
std::atomic<const char*> pendingTemp{nullptr};

void RemovePendingTemp()
{
  const char* temp = pendingTemp.exchange(nullptr);
  if (temp != nullptr) unlink(temp);
}

extern "C" void RemoveTempAndDie(int sig)
{
  RemovePendingTemp();
  // The handler was reset to the default and the signal is not blocked in it:
  // the process ends by the signal, as it would have without the handler.
  raise(sig);
}

// From the first temporary on: an exit (a fatal error while the file is
// written) and the signals that end a process remove it.  A signal that is
// ignored, or handled by someone else, is left so.
void RemoveTempOnExitAndSignals()
{
  static bool watching = false;
  if (watching) return;
  watching = true;
  std::atexit(RemovePendingTemp);
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
        old.sa_handler != SIG_DFL)
      continue;
    struct sigaction on {};
    on.sa_handler = RemoveTempAndDie;
    sigemptyset(&on.sa_mask);
    on.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(sig, &on, nullptr);
  }
}

// Creates a new file `final` + suffix beside `final` (or, where that name would
// be too long, a short one in its folder) with the mode a new file gets;
// returns its descriptor, -1 when none can be created.
int CreateBeside(const std::string& final, std::string& temp)
{
  const std::string pid = std::to_string(getpid());
  std::string folder, leaf;
  Split(final, folder, leaf);
  const std::string bases[] = {final + ".tmp" + pid, folder + "/.tmp" + pid};
  for (const std::string& base : bases) {
    for (int k = 0; k < 100; ++k) {
      temp = k == 0 ? base : base + "." + std::to_string(k);
      const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) return fd;
      if (errno != EEXIST) break;
    }
    if (errno != ENAMETOOLONG) break;
  }
  temp.clear();
  return -1;
}

// Whether the run may put a file of its own in the place of the existing file
// `path` (of status `st`): its folder takes new files, and, where the folder
// has the sticky bit (such as /tmp), the file or the folder is the run's.
bool Replaceable(const std::string& path, const struct stat& st)
{
  std::string folder, leaf;
  Split(path, folder, leaf);
  struct stat fst {};
  if (stat(folder.c_str(), &fst) != 0 || access(folder.c_str(), W_OK | X_OK) != 0) return false;
  const uid_t me = geteuid();
  return (fst.st_mode & S_ISVTX) == 0 || me == 0 || st.st_uid == me || fst.st_uid == me;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b)
{
  FileKey ka, kb;
  return KeyOf(a, ka) && KeyOf(b, kb) && ka.dev == kb.dev && ka.ino == kb.ino &&
         ka.leaf == kb.leaf;
}

bool IsFileOfDescriptor(const std::string& name, int fd)
{
  struct stat sf {}, sn {};
  return !name.empty() && fstat(fd, &sf) == 0 && S_ISREG(sf.st_mode) &&
         stat(name.c_str(), &sn) == 0 && sf.st_dev == sn.st_dev && sf.st_ino == sn.st_ino;
}

void OpenClosedStandardStreams()
{
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
    if (fd == STDOUT_FILENO) std::cout.setstate(std::ios::badbit);
  }
}

bool StreamWritten(std::ostream& out)
{
  out.flush();
  return !out.fail();
}

bool ReportWritten()
{
  const bool written = StreamWritten(std::cout);
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && written;
}

ResultFile::~ResultFile() { Discard(); }

bool ResultFile::Open(const std::string& name, char* buffer, std::size_t size)
{
  Discard();
  if (buffer != nullptr) out_.rdbuf()->pubsetbuf(buffer, static_cast<std::streamsize>(size));
  struct stat st {};
  const bool exists = stat(name.c_str(), &st) == 0;
  const bool absent = !exists && errno == ENOENT;
  // A device, a FIFO, a pipe, a folder, or a name that cannot be a file, as
  // given: a link to a pipe (/dev/stdout, /dev/fd/N) leads to no path.
  if (name.empty() || name.back() == '/' || (exists ? !S_ISREG(st.st_mode) : !absent)) {
    final_ = name;
    out_.open(final_, std::ios::out | std::ios::trunc);
    return out_.is_open();
  }
  final_ = FollowLinks(name);

  // A file the run may not write stays as it is, as it would opened in place.
  if (exists && access(final_.c_str(), W_OK) != 0) return false;
  // One it may write but not replace is written in place, as it was before
  // there was a file beside.
  if (exists && !Replaceable(final_, st)) {
    out_.open(final_, std::ios::out | std::ios::trunc);
    return out_.is_open();
  }

  RemoveTempOnExitAndSignals();
  const int fd = CreateBeside(final_, temp_);
  if (fd < 0) return false;
  pendingTemp = temp_.c_str();
  // The file that it replaces keeps its owner (where the run may give it) and
  // its permissions.
  if (exists) {
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Another owner than the run's own is not the run's to give.
    }
    fchmod(fd, st.st_mode & 0777);
  }
  close(fd);
  out_.open(temp_, std::ios::out | std::ios::trunc);
  if (!out_.is_open()) {
    Discard();
    return false;
  }
  return true;
}

bool ResultFile::Commit()
{
  out_.close();
  bool written = !out_.fail();
  if (!temp_.empty()) {
    if (written) written = std::rename(temp_.c_str(), final_.c_str()) == 0;
    if (!written) unlink(temp_.c_str());
    pendingTemp = nullptr;  // after the file is gone from the temporary name
    temp_.clear();
  }
  return written;
}

void ResultFile::Discard()
{
  if (out_.is_open()) out_.close();
  out_.clear();
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    pendingTemp = nullptr;
    temp_.clear();
  }
}
