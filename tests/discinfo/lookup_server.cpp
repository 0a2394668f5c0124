/*
 * Runs a Python HTTP server as a child process for one test: the constructor writes the rules,
 * forks and waits for the port the child prints, and the destructor kills and reaps it.
 */
#include "lookup_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

LookupServer::LookupServer(const std::filesystem::path& dir, const std::string& rules)
    : log_(dir / "requests.log") {
  std::filesystem::path routes = dir / "routes.json";
  std::ofstream(routes) << rules;
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    if (chdir(ANSWERS_DIR) != 0) _exit(127);
    execlp("python3", "python3", LOOKUP_SERVER, routes.c_str(), log_.c_str(), nullptr);
    _exit(127);
  }
  // The parent's copy of the write end must go, or fgets would never see end of file when the
  // child dies without printing a port.
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  char line[32] = {};
  if (in != nullptr && std::fgets(line, sizeof line, in) != nullptr) {
    address_ = "http://127.0.0.1:" + std::to_string(std::atoi(line));
  }
  if (in != nullptr) std::fclose(in);
}

LookupServer::~LookupServer() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string LookupServer::Requests() const {
  std::ifstream in(log_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
