/*
 * Parses the command line and runs the game, unless parsing already settled the exit code.
 */
#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  vel::AppOptions options;
  if (int code = vel::ParseOptions(argc, argv, options); code >= 0) return code;
  return vel::RunGame(options);
}
