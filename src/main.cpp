// The game's entry point; the engine loop is wired in here once it exists.
int main() { return 0; }
