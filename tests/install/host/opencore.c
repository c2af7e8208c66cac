/* Opens a library with the dynamic loader the way the Java binding opens the
 * core library from the plug-in folder; exits 1 with the loader's error when
 * it cannot. */
#include <dlfcn.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (!dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL)) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    return 0;
}
