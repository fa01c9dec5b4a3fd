// Stands in for the game under Wine: a program that starts and keeps
// running for a while, long enough for a test to capture a screen-shot.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Sleep(120000);
    return 0;
}
