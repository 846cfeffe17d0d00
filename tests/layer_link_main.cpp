// Linked with one platform library and the ones below it, whole: a call into a kind above fails here.
int main() { return 0; }
