// Times one lock plus unlock, through the operations and the real file
// functions, by default for folders of 0, 1,000 and 10,000 files. Both are
// one rename and one small file, so nothing of the program's own grows with
// the folder; under Wine creating or looking up a name the folder does not
// hold does: a checked lock and unlock need two such (the lock's new
// mm.dat, the unlock's look-up that mm.dat is gone), and the yardstick is
// two new files made in the same folder (the last column but one).
// Run under Wine: scripts/wine-run.sh build/cmake/tests/bench/lock_bench.exe
//   lock_bench [COUNT | COUNT=FOLDER]...
// A COUNT makes a folder of that many files; COUNT=FOLDER times a folder
// made beforehand (scripts/bench.sh makes the big ones from the Unix side:
// under Wine every new name costs a scan of the folder, so 100,000 files
// made one by one would take far longer than the measurement).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lock/lock.h"
#include "lock/lock_fixture.h"
#include "lock/unlock.h"

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace locktest;
  constexpr int kRounds = 9;
  platform::system::Files& files = platform::system::RealFiles();

  // The yardstick is Wine's own price for two names the folder does not hold
  // (each a case-insensitive read of the whole folder): two new files made
  // and deleted again, what a checked lock and unlock cannot do without; the
  // ratio is lock+unlock to it.
  std::printf("%8s  %10s  %10s  %14s  %16s  %8s   (medians of %d, ms)\n", "files", "lock", "unlock",
              "lock+unlock", "two new files", "ratio", kRounds);
  std::vector<std::string> cases(argv + 1, argv + argc);
  if (cases.empty()) cases = {"0", "1000", "10000"};
  for (const std::string& arg : cases) {
    const int count = std::atoi(arg.c_str());
    const size_t equals = arg.find('=');
    TempRoot root;
    std::string folder = root.path() + "\\bench";
    if (equals != std::string::npos) {
      folder = arg.substr(equals + 1);
    } else {
      MakeDir(folder);
      for (int i = 0; i < count; ++i) {
        WriteBytes(folder + "\\file" + std::to_string(i) + ".txt", "some content\r\n");
      }
    }
    if (!IsDir(folder) || NamesIn(folder).size() != static_cast<size_t>(count)) {
      std::printf("%s does not hold %d entries\n", folder.c_str(), count);
      return 1;
    }
    std::vector<double> lock, unlock, both, newFiles;
    for (int round = 0; round < kRounds; ++round) {
      LARGE_INTEGER t0, t1, t2, t3, t4;
      QueryPerformanceCounter(&t0);
      const lock::LockOutcome locked = lock::Lock(files, folder, "abc", "abc");
      QueryPerformanceCounter(&t1);
      const lock::Unlocked unlocked = lock::Unlock(files, folder + ".", "abc");
      QueryPerformanceCounter(&t2);
      if (locked != lock::LockOutcome::Locked || unlocked.outcome != lock::UnlockOutcome::Unlocked ||
          !IsDir(folder) || IsFile(folder + "\\mm.dat")) {
        std::printf("round %d with %d files did not lock and unlock cleanly\n", round, count);
        return 1;
      }
      QueryPerformanceCounter(&t3);
      for (const char* probe : {"\\probe1.tmp", "\\probe2.tmp"}) {
        if (files.WriteNew(folder + probe, "abc") != platform::system::NewFile::Written) {
          std::printf("round %d with %d files could not make %s\n", round, count, probe);
          return 1;
        }
      }
      files.Delete(folder + "\\probe1.tmp");
      files.Delete(folder + "\\probe2.tmp");
      QueryPerformanceCounter(&t4);
      lock.push_back(Milliseconds(t0, t1));
      unlock.push_back(Milliseconds(t1, t2));
      both.push_back(Milliseconds(t0, t2));
      newFiles.push_back(Milliseconds(t3, t4));
    }
    std::printf("%8d  %10.3f  %10.3f  %14.3f  %16.3f  %8.2f\n", count, Median(lock), Median(unlock),
                Median(both), Median(newFiles), Median(both) / Median(newFiles));
  }
  return 0;
}
