/* A sample host: runs line-mode printer bytes through the emulation pipeline
 * with nothing but the exported C functions, and writes the raster printer
 * stream that comes back.
 *
 *   emulate [-o OUTPUT] [--split] CONFIG PLUGIN_DIR INPUT...
 *
 * Each INPUT file is one emulate call, so a command cut at the end of one
 * file continues in the next. The output blocks of every call are written in
 * order to OUTPUT, or to standard output. Every call must give a result;
 * with --split the inputs are pieces of one job and only the last one must
 * (a piece that ends inside a command may give nothing). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <veskora/hurvel/HurvelExports.h>
#include <veskora/tolvane/TolvaneExports.h>

static void usage(void) {
    fprintf(stderr, "usage: emulate [-o OUTPUT] [--split] CONFIG PLUGIN_DIR INPUT...\n");
}

/* Reads a whole file into a new buffer; NULL on failure (message printed). */
static unsigned char* readFile(const char* path, size_t* length) {
    FILE* file = fopen(path, "rb");
    if (!file) {
        fprintf(stderr, "emulate: cannot open input %s\n", path);
        return NULL;
    }
    size_t capacity = 4096;
    size_t used = 0;
    unsigned char* bytes = malloc(capacity);
    while (bytes) {
        used += fread(bytes + used, 1, capacity - used, file);
        if (used < capacity) break;
        capacity *= 2;
        unsigned char* grown = realloc(bytes, capacity);
        if (!grown) free(bytes);
        bytes = grown;
    }
    int failed = !bytes || ferror(file);
    fclose(file);
    if (failed) {
        fprintf(stderr, "emulate: cannot read input %s\n", path);
        free(bytes);
        return NULL;
    }
    *length = used;
    return bytes;
}

/* Writes every output data block of one result in order; 0 on a write error. */
static int writeResult(void* result, FILE* out) {
    size_t size = HurvelVector_getSize(result);
    int ok = 1;
    for (size_t i = 0; i < size && ok; ++i) {
        void* data = HurvelVector_getTargetOutputDataAt(result, (uint32_t)i);
        if (!data) continue; /* a status request: nothing to send */
        void* block = TargetOutputData_getBinaryDataBlock(data);
        uint32_t segments = BinaryDataBlock_getNumDataBuffers(block);
        for (uint32_t s = 0; s < segments && ok; ++s) {
            uint32_t length = 0;
            const unsigned char* bytes = BinaryDataBlock_getDataBuffer(block, s, &length);
            if (bytes && length > 0 && fwrite(bytes, 1, length, out) != length) ok = 0;
        }
        BinaryDataBlock_release(block);
        TargetOutputData_release(data);
    }
    return ok;
}

/* One emulator over the inputs in order; the process exit status. */
static int run(const char* configPath, const char* pluginDir, const char** inputs, int inputCount,
               const char* outputPath, int split) {
    void* emulator = Tolvane_create();
    if (!emulator) {
        fprintf(stderr, "emulate: cannot create the emulator\n");
        return 1;
    }
    if (!Tolvane_initializeFromFile(emulator, configPath, pluginDir)) {
        fprintf(stderr,
                "emulate: initialisation failed for configuration %s with plug-ins in %s\n"
                "  (the file must end in .xml or .bin and name loadable source emulator and\n"
                "  target converter plug-ins)\n",
                configPath, pluginDir);
        Tolvane_release(emulator);
        return 1;
    }

    FILE* out = outputPath ? fopen(outputPath, "wb") : stdout;
    if (!out) {
        fprintf(stderr, "emulate: cannot write %s\n", outputPath);
        Tolvane_release(emulator);
        return 1;
    }

    int status = 0;
    for (int i = 0; i < inputCount && status == 0; ++i) {
        size_t length = 0;
        unsigned char* bytes = readFile(inputs[i], &length);
        if (!bytes) {
            status = 1;
            break;
        }
        if (length > UINT32_MAX) {
            fprintf(stderr, "emulate: input %s is larger than one call can take\n", inputs[i]);
            free(bytes);
            status = 1;
            break;
        }
        void* result = Tolvane_emulate(emulator, bytes, (uint32_t)length);
        free(bytes);
        if (!result) {
            if (split && i + 1 < inputCount) continue;
            fprintf(stderr, "emulate: no result for input %s (an error in the pipeline, or no "
                            "printable content)\n", inputs[i]);
            status = 1;
            break;
        }
        if (!writeResult(result, out)) {
            fprintf(stderr, "emulate: write error\n");
            status = 1;
        }
        HurvelVector_release(result);
    }

    if (outputPath) {
        if (fclose(out) != 0 && status == 0) {
            fprintf(stderr, "emulate: write error on %s\n", outputPath);
            status = 1;
        }
    } else if (fflush(out) != 0 && status == 0) {
        fprintf(stderr, "emulate: write error\n");
        status = 1;
    }
    Tolvane_release(emulator);
    return status;
}

int main(int argc, char** argv) {
    const char* outputPath = NULL;
    int split = 0;
    /* Options may stand anywhere; the other arguments keep their order. */
    const char** positional = calloc((size_t)argc, sizeof *positional);
    int count = 0;
    if (!positional) {
        fprintf(stderr, "emulate: out of memory\n");
        return 1;
    }
    for (int arg = 1; arg < argc; ++arg) {
        if (strcmp(argv[arg], "-o") == 0 && arg + 1 < argc) {
            outputPath = argv[++arg];
        } else if (strcmp(argv[arg], "--split") == 0) {
            split = 1;
        } else if (argv[arg][0] == '-' && argv[arg][1] != '\0') {
            usage();
            free(positional);
            return 2;
        } else {
            positional[count++] = argv[arg];
        }
    }
    if (count < 3) {
        usage();
        free(positional);
        return 2;
    }
    const char* configPath = positional[0];
    const char* pluginDir = positional[1];

    int status = run(configPath, pluginDir, positional + 2, count - 2, outputPath, split);
    free(positional);
    return status;
}
