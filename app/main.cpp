// Placeholder host; replaced by the frame-loop host.
int main() { return 0; }
