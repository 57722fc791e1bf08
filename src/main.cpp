/*
 * Hands argc and argv to the root command and returns its exit code.
 */
#include "cmd/root/root.h"

int main(int argc, char** argv) {
  return kt::cmd::Execute(argc, argv);
}
