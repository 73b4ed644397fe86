// PLACEHOLDER until the Qt window lands.
int main() { return 0; }
