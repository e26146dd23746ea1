// The program's entry: hands over to the game's WinMain.
#include "win_main.h"

int main()
{
    // The game takes no command line; it gets an empty one.
    char commandLine[] = "";
    return static_cast<int>(WinMain(nullptr, nullptr, commandLine, 1));
}
