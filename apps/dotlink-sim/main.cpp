/*
 * Hands the command line to sim::Main and exits with its status.
 */
#include "apps/dotlink-sim/sim.h"

int main(int argc, char** argv) {
    return sim::Main(argc, argv);
}
