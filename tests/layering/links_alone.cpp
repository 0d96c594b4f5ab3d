// Linked with every object of one layer and only the layers below it: a call to a layer above
// is an undefined symbol here, so the build stops before the call can ship.
int main() {
    return 0;
}
