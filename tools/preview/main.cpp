// preview: draws a raster printer stream as PNG pages.
//
//   preview [-o PREFIX] STREAM
//   preview --region NAME,PAGE,X,Y,WIDTH,HEIGHT [--region ...] STREAM
//
// The first form writes PREFIX-1.png, PREFIX-2.png, ... (PREFIX defaults to
// STREAM without its extension; STREAM "-", standard input, needs -o), one
// per page; a cut ends a page. A page that cannot be written leaves no file
// and stops the preview with status 1. The second
// prints the named rectangles of the pages (pages count from 1) as dot text,
// the form of the expected dot patterns. A byte that begins no known command
// stops the preview with its offset and value, exit status 1.
#include "DotText.h"
#include "PageRenderer.h"
#include "PngFile.h"
#include "RasterStreamReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace com::veskora::preview;

namespace {

// Reads a whole raster stream into memory, splits it into commands, renders these to pages, and
// then either prints chosen rectangles or writes one PNG per page. main does its steps in that
// order, so an unreadable stream or one without pages ends the run before any page output. Region
// carries a parsed --region argument from parseRegion to printRegions. Each helper that ends the
// run returns the exit status, which main passes on unchanged.
struct Region {
    std::string name;
    size_t page, x, y, width, height;
};

#ifndef VESKORA_VERSION
// Only a fallback: a definition given by the build wins. It must be a string, since --version
// prints it with %s.
#define VESKORA_VERSION "unknown"
#endif

const char kUsage[] =
    "usage: preview [-o PREFIX] STREAM\n"
    "       preview --region NAME,PAGE,X,Y,WIDTH,HEIGHT [--region ...] STREAM\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int help() {
    std::fputs(kUsage, stdout);
    std::fputs("\n"
               "Draws a raster printer stream (STREAM, or - for standard input) as PNG pages,\n"
               "one pixel per dot; a cut ends a page.\n"
               "\n"
               "  -o PREFIX   write PREFIX-1.png, PREFIX-2.png, ... (default: STREAM without\n"
               "              its extension; needed for standard input)\n"
               "  --region NAME,PAGE,X,Y,WIDTH,HEIGHT\n"
               "              print that rectangle of a page (pages count from 1) as dot text:\n"
               "              '.' paper, '#' black, 'r' alternate colour, 'x' both\n"
               "  --help      show this help;  --version  show the version\n"
               "\n"
               "Exit status: 0 on success, 1 when the stream does not read or a page cannot\n"
               "be written, 2 for bad arguments.\n",
               stdout);
    // Output to stdout is buffered, so a failed write may show only here; the flush turns it into
    // status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The name is everything before the first comma, so it may hold spaces but not be empty.
// "logo,1,0,8,16,24" gives page 1, x 0, y 8, width 16, height 24.
bool parseRegion(const std::string& text, Region& region) {
    std::istringstream in(text);
    if (!std::getline(in, region.name, ',') || region.name.empty()) return false;
    char comma[4];
    in >> region.page >> comma[0] >> region.x >> comma[1] >> region.y >> comma[2] >>
        region.width >> comma[3] >> region.height;
    // The order matters: in is tested before skipping white space, which sets the fail bit at the
    // end of the text, and before comma is read, which is filled only if the extraction succeeded.
    // A stream still good after the skip has trailing characters, so the region is refused. Page 0
    // is refused because printRegions subtracts 1.
    return in && !(in >> std::ws).good() && region.page > 0 && comma[0] == ',' &&
           comma[1] == ',' && comma[2] == ',' && comma[3] == ',';
}

std::string withoutExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "out.d/stream" stays whole, while
    // "out.d/stream.prn" becomes "out.d/stream".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

int printRegions(const std::vector<Page>& pages, const std::vector<Region>& regions) {
    for (const Region& r : regions) {
        // Checked region by region, so those before a missing page have already been printed when
        // status 1 is returned.
        if (r.page > pages.size()) {
            std::fprintf(stderr, "preview: region %s: no page %zu\n", r.name.c_str(), r.page);
            return 1;
        }
        std::printf("region %s %zu %zu %zu %zu %zu\n%s", r.name.c_str(), r.page, r.x, r.y,
                    r.width, r.height,
                    dotText(pages[r.page - 1], r.x, r.y, r.width, r.height).c_str());
    }
    return 0;
}

int writePages(const std::vector<Page>& pages, const std::string& prefix) {
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string path = prefix + "-" + std::to_string(i + 1) + ".png";
        std::string message;
        // The first failure ends the loop; pages written before it stay on disk.
        if (!writePng(pages[i], path, message)) {
            std::fprintf(stderr, "preview: cannot write %s: %s\n", path.c_str(), message.c_str());
            return 1;
        }
        std::printf("%s (%zu x %zu dots)\n", path.c_str(), pages[i].width, pages[i].height);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string prefix;
    std::vector<Region> regions;
    std::vector<std::string> positional;
    for (int arg = 1; arg < argc; ++arg) {
        const std::string option = argv[arg];
        if (option == "--help" || option == "-h") return help();
        if (option == "--version") {
            std::printf("preview %s\n", VESKORA_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        // An option that needs a value but comes last fails this test and the next, and ends in
        // the usage branch below. A lone "-" has size 1 and so counts as the stream name.
        if (option == "-o" && arg + 1 < argc) {
            prefix = argv[++arg];
        } else if (option == "--region" && arg + 1 < argc) {
            Region region;
            if (!parseRegion(argv[++arg], region)) return usage();
            regions.push_back(region);
        } else if (option.size() > 1 && option[0] == '-') {
            return usage();
        } else {
            positional.push_back(option);
        }
    }
    // An empty PREFIX counts as none given, here and in the choice of the default name below.
    if (positional.size() != 1 || (!prefix.empty() && !regions.empty())) return usage();
    const std::string streamPath = positional[0];
    const bool fromStdin = streamPath == "-";
    if (fromStdin && prefix.empty() && regions.empty()) {
        std::fprintf(stderr, "preview: standard input needs -o PREFIX\n");
        return usage();
    }

    // Declared outside the branch because in refers to it until the stream has been read.
    std::ifstream file;
    if (!fromStdin) {
        file.open(streamPath.c_str(), std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "preview: cannot open %s: %s\n", streamPath.c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    if (fromStdin) std::ios::sync_with_stdio(false);  // block reads; only stdio writes here
    std::istream& in = fromStdin ? std::cin : file;
    // These iterators take every byte, white space included. The extra parentheses keep this from
    // being parsed as a function declaration. The vector must outlive commands, which point into
    // it.
    const std::vector<uint8_t> stream((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::fprintf(stderr, "preview: cannot read %s\n", streamPath.c_str());
        return 1;
    }
    std::vector<RasterCommand> commands;
    StreamError error = {0, 0, 0};
    if (!RasterStreamReader::read(stream.data(), stream.size(), commands, error)) {
        std::fprintf(stderr, "preview: %s: %s\n", streamPath.c_str(), error.describe().c_str());
        return 1;
    }
    const std::vector<Page> pages = PageRenderer::render(commands);
    // A stream can read without error and still give no page, for example one that only enters
    // raster mode.
    if (pages.empty()) {
        std::fprintf(stderr, "preview: %s: no page in the stream\n", streamPath.c_str());
        return 1;
    }
    if (!regions.empty()) return printRegions(pages, regions);
    return writePages(pages, prefix.empty() ? withoutExtension(streamPath) : prefix);
}
