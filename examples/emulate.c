/* A sample host: runs line-mode printer bytes through the emulation pipeline
 * with nothing but the exported C functions, and writes the raster printer
 * stream that comes back.
 *
 *   emulate [-o OUTPUT] [--split] CONFIG PLUGIN_DIR INPUT...
 *
 * Each INPUT file ("-" is standard input) is one emulate call, so a command
 * cut at the end of one file continues in the next. The output blocks of
 * every call are written in order to OUTPUT, or to standard output. Every
 * call must give a result; with --split the inputs are pieces of one job and
 * only the last one must (a piece that ends inside a command may give
 * nothing). OUTPUT is written under a temporary name beside it and takes its
 * name only when the run succeeds, so a failed run leaves an existing file
 * as it was. */
#define _XOPEN_SOURCE 700

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <veskora/configuration/ConfigurationExports.h>
#include <veskora/hurvel/HurvelExports.h>
#include <veskora/tolvane/TolvaneExports.h>

#ifndef VESKORA_VERSION
#define VESKORA_VERSION "unknown"
#endif

static const char kUsage[] = "usage: emulate [-o OUTPUT] [--split] CONFIG PLUGIN_DIR INPUT...\n";

static void help(void) {
    printf("%s", kUsage);
    printf("\n"
           "Runs line-mode printer bytes through the emulation pipeline and writes the\n"
           "raster printer stream that comes back.\n"
           "\n"
           "  CONFIG      the configuration file (.xml or .bin)\n"
           "  PLUGIN_DIR  the folder that holds the plug-ins\n"
           "  INPUT       a file of printer bytes, one emulate call each; - is standard input\n"
           "  -o OUTPUT   write the stream to OUTPUT (default: standard output); a failed\n"
           "              run leaves an existing OUTPUT as it was\n"
           "  --split     the inputs are pieces of one job: only the last must give output\n"
           "  --help      show this help;  --version  show the version\n"
           "\n"
           "Exit status: 0 on success, 1 when the run fails, 2 for bad arguments.\n");
}

/* Reads a whole file ("-": standard input) into a new buffer; NULL on failure
 * (message printed). */
static unsigned char* readInput(const char* path, size_t* length) {
    const int isStdin = strcmp(path, "-") == 0;
    FILE* file = isStdin ? stdin : fopen(path, "rb");
    if (!file) {
        fprintf(stderr, "emulate: cannot open input %s: %s\n", path, strerror(errno));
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
    const int readError = ferror(file);
    const int savedErrno = errno;
    if (!isStdin) fclose(file);
    if (!bytes || readError) {
        fprintf(stderr, "emulate: cannot read input %s: %s\n", isStdin ? "(standard input)" : path,
                strerror(bytes ? savedErrno : ENOMEM));
        free(bytes);
        return NULL;
    }
    *length = used;
    return bytes;
}

/* --- Why an initialisation failed, as far as the host can tell. ---------- */

/* The file the core loads for a plug-in name: NAME.so as it is, any other
 * name as libNAME.so, in the plug-in folder. NULL for a name that is not a
 * plain file name or when memory runs out. */
static char* pluginFile(const char* pluginDir, const char* name) {
    if (strchr(name, '/') || strcmp(name, "..") == 0) return NULL;
    const size_t dirLength = strlen(pluginDir);
    const size_t nameLength = strlen(name);
    const int hasSuffix = nameLength >= 3 && strcmp(name + nameLength - 3, ".so") == 0;
    char* path = malloc(dirLength + nameLength + 8);
    if (!path) return NULL;
    const char* slash = dirLength > 0 && pluginDir[dirLength - 1] != '/' ? "/" : "";
    sprintf(path, "%s%s%s%s%s", pluginDir, slash, hasSuffix ? "" : "lib", name,
            hasSuffix ? "" : ".so");
    return path;
}

/* The string under key in the set; NULL when it is missing, not a string or
 * memory runs out (*found tells the first from the others). */
static char* stringSetting(void* set, const char* key, int* found) {
    void* setting = NULL;
    *found = 0;
    if (ConfigurationSet_retrieveSetting(set, (const unsigned char*)key, &setting) != successResult)
        return NULL;
    *found = 1;
    char* value = NULL;
    uint32_t length = 0;
    if (Setting_getString(setting, NULL, 0, &length) == outBufferTooSmallResult &&
        (value = malloc(length)) != NULL &&
        Setting_getString(setting, (unsigned char*)value, length, &length) != successResult) {
        free(value);
        value = NULL;
    }
    Setting_releaseInstance(setting);
    return value;
}

/* Checks the plug-in that key names; 1 (message printed) when it is missing
 * or cannot be read. */
static int explainPlugin(void* set, const char* key, const char* role, const char* pluginDir) {
    int found = 0;
    char* name = stringSetting(set, key, &found);
    if (!name) {
        fprintf(stderr, "emulate: the configuration names no %s plug-in (\"%s\" %s)\n", role, key,
                found ? "is not a string" : "is missing");
        return 1;
    }
    char* path = pluginFile(pluginDir, name);
    int explained = 0;
    if (!path) {
        fprintf(stderr, "emulate: the %s plug-in name \"%s\" is not a file name\n", role, name);
        explained = 1;
    } else if (access(path, R_OK) != 0) {
        fprintf(stderr, "emulate: %s plug-in %s: %s\n", role, path, strerror(errno));
        explained = 1;
    }
    free(path);
    free(name);
    return explained;
}

/* Prints the cause of a failed initialisation that the host can find itself:
 * the configuration file missing, unreadable, of another ending or not
 * loadable; the plug-in folder missing; the source emulator or target
 * converter plug-in file missing from it. Prints nothing when it finds none
 * (the plug-in itself failed to load or to start). */
static void explainInitialisation(const char* configPath, const char* pluginDir) {
    FILE* file = fopen(configPath, "rb");
    if (!file || (fgetc(file) == EOF && ferror(file))) {
        fprintf(stderr, "emulate: cannot read configuration %s: %s\n", configPath,
                strerror(errno));
        if (file) fclose(file);
        return;
    }
    fclose(file);
    const size_t length = strlen(configPath);
    const char* ending = length >= 4 ? configPath + length - 4 : "";
    const char* type = NULL;
    if (strlen(ending) == 4 && ending[0] == '.') {
        char lower[5];
        for (int i = 0; i < 5; ++i) {
            const char c = ending[i];
            lower[i] = (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        if (strcmp(lower, ".xml") == 0) type = "XMLConfigurationSet";
        if (strcmp(lower, ".bin") == 0) type = "BinaryConfigurationSet";
    }
    if (!type) {
        fprintf(stderr, "emulate: configuration %s: the name must end in .xml or .bin\n",
                configPath);
        return;
    }
    if (length == 4) {
        /* The core takes no name that is only its ending. */
        fprintf(stderr, "emulate: configuration %s: the name must be longer than its ending "
                        "(write ./%s)\n", configPath, configPath);
        return;
    }
    struct stat folder;
    if (stat(pluginDir, &folder) != 0) {
        fprintf(stderr, "emulate: plug-in folder %s: %s\n", pluginDir, strerror(errno));
        return;
    }
    if (!S_ISDIR(folder.st_mode)) {
        fprintf(stderr, "emulate: plug-in folder %s: %s\n", pluginDir, strerror(ENOTDIR));
        return;
    }
    void* set = NULL;
    if (ConfigurationSetFactory_createConfigurationSet((const unsigned char*)type, &set) !=
        successResult)
        return;
    if (ConfigurationSet_load(set, (const unsigned char*)configPath) != successResult) {
        /* The store answers the same for a value text that does not read as
         * its setting's type as for broken XML. */
        fprintf(stderr, "emulate: configuration %s does not read as %s\n", configPath,
                type[0] == 'X' ? "XML (broken XML, or a value that does not read as its type)"
                               : "a binary configuration");
    } else if (!explainPlugin(set, "Tolvane/Source Emulator Plugin Path", "source emulator",
                              pluginDir)) {
        explainPlugin(set, "Tolvane/Target Converter Plugin Path", "target converter", pluginDir);
    }
    ConfigurationSet_releaseInstance(set);
}

/* --- Output. ------------------------------------------------------------- */

/* Where the stream goes: standard output, a file written in place (one that
 * is not a regular file, such as a device), or a temporary file beside the
 * target that takes the target's name when the run succeeds. */
typedef struct {
    FILE* file;
    const char* path;  /* NULL: standard output */
    char* tempPath;    /* NULL: written in place */
    char* resolved;    /* the file a symbolic link at the target names */
} Output;

/* 0 with the message printed when the output cannot be opened. */
static int openOutput(Output* out, const char* path) {
    out->file = stdout;
    out->path = path;
    out->tempPath = NULL;
    out->resolved = NULL;
    if (!path) return 1;
    /* A symbolic link keeps pointing where it did: the file it names is
     * replaced. A link to nothing is written through in place. */
    struct stat existing;
    if (lstat(path, &existing) == 0 && S_ISLNK(existing.st_mode)) {
        out->resolved = realpath(path, NULL);
        if (out->resolved) path = out->path = out->resolved;
    }
    const int exists = stat(path, &existing) == 0;
    if ((exists && !S_ISREG(existing.st_mode)) || (!exists && out->resolved == NULL &&
                                                   lstat(path, &existing) == 0)) {
        out->file = fopen(path, "wb");
        if (!out->file) fprintf(stderr, "emulate: cannot write %s: %s\n", path, strerror(errno));
        return out->file != NULL;
    }
    out->tempPath = malloc(strlen(path) + 16);
    if (!out->tempPath) {
        fprintf(stderr, "emulate: out of memory\n");
        return 0;
    }
    /* The temporary name lies in the target's folder, so that the rename
     * stays within one file system. */
    const char* slash = strrchr(path, '/');
    const int dirLength = slash ? (int)(slash - path + 1) : 0;
    sprintf(out->tempPath, "%.*s.%s.XXXXXX", dirLength, path, slash ? slash + 1 : path);
    const int fd = mkstemp(out->tempPath);
    if (fd < 0) {
        fprintf(stderr, "emulate: cannot write %s: %s\n", path, strerror(errno));
        free(out->tempPath);
        out->tempPath = NULL;
        return 0;
    }
    /* The file gets the mode the target had, or a new file's mode. */
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    out->file = fchmod(fd, mode) == 0 ? fdopen(fd, "wb") : NULL;
    if (!out->file) {
        fprintf(stderr, "emulate: cannot write %s: %s\n", path, strerror(errno));
        close(fd);
        unlink(out->tempPath);
        free(out->tempPath);
        out->tempPath = NULL;
        return 0;
    }
    return 1;
}

/* Ends the output: with status 0 the stream is flushed and (for a temporary
 * file) renamed to the target; otherwise the temporary file is removed.
 * Returns the status, 1 when finishing fails (message printed). */
static int closeOutput(Output* out, int status) {
    const char* name = out->path ? out->path : "standard output";
    int failed = 0;
    if (!out->path) {
        failed = fflush(out->file) != 0;
    } else {
        failed = fclose(out->file) != 0;
    }
    if (failed && status == 0) {
        fprintf(stderr, "emulate: write error on %s: %s\n", name, strerror(errno));
        status = 1;
    }
    if (out->tempPath) {
        if (status == 0 && rename(out->tempPath, out->path) != 0) {
            fprintf(stderr, "emulate: cannot write %s: %s\n", out->path, strerror(errno));
            status = 1;
        }
        if (status != 0) unlink(out->tempPath);
        free(out->tempPath);
    }
    free(out->resolved);
    return status;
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
        explainInitialisation(configPath, pluginDir);
        fprintf(stderr,
                "emulate: initialisation failed for configuration %s with plug-ins in %s\n"
                "  (the file must end in .xml or .bin and name loadable source emulator and\n"
                "  target converter plug-ins)\n",
                configPath, pluginDir);
        Tolvane_release(emulator);
        return 1;
    }

    Output out;
    if (!openOutput(&out, outputPath)) {
        free(out.resolved);
        Tolvane_release(emulator);
        return 1;
    }

    int status = 0;
    for (int i = 0; i < inputCount && status == 0; ++i) {
        size_t length = 0;
        unsigned char* bytes = readInput(inputs[i], &length);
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
            fprintf(stderr, "emulate: no result for input %s (an error in the pipeline, no "
                            "printable content, or a document that a filter holds until the "
                            "next document start, 1B 1F 70 00)\n", inputs[i]);
            status = 1;
            break;
        }
        if (!writeResult(result, out.file)) {
            fprintf(stderr, "emulate: write error on %s: %s\n",
                    outputPath ? outputPath : "standard output", strerror(errno));
            status = 1;
        }
        HurvelVector_release(result);
    }

    status = closeOutput(&out, status);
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
        if (strcmp(argv[arg], "--help") == 0 || strcmp(argv[arg], "-h") == 0) {
            help();
            free(positional);
            return fflush(stdout) == 0 ? 0 : 1;
        } else if (strcmp(argv[arg], "--version") == 0) {
            printf("emulate %s\n", VESKORA_VERSION);
            free(positional);
            return fflush(stdout) == 0 ? 0 : 1;
        } else if (strcmp(argv[arg], "-o") == 0) {
            if (arg + 1 == argc) {
                fprintf(stderr, "emulate: -o needs a file name\n%s", kUsage);
                free(positional);
                return 2;
            }
            outputPath = argv[++arg];
        } else if (strcmp(argv[arg], "--split") == 0) {
            split = 1;
        } else if (argv[arg][0] == '-' && argv[arg][1] != '\0') {
            fprintf(stderr, "emulate: unknown option %s\n%s", argv[arg], kUsage);
            free(positional);
            return 2;
        } else {
            positional[count++] = argv[arg];
        }
    }
    if (count < 3) {
        fprintf(stderr, "%s", kUsage);
        free(positional);
        return 2;
    }
    const char* configPath = positional[0];
    const char* pluginDir = positional[1];

    int status = run(configPath, pluginDir, positional + 2, count - 2, outputPath, split);
    free(positional);
    return status;
}
