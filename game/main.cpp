// The program's entry: the game runs until it ends the process itself.
#include "main_loop.h"

int main() { runGame(); }
