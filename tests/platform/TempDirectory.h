/*
 * Gives a test its own folder on construction and deletes it on destruction. The static helpers
 * read and write whole files as raw bytes.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the test ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards
        // holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "diceworlds-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        root = pattern;
    }
    ~TempDirectory() {
        // The overload with an error code does not report failures by throwing, which in a
        // destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return root; }

    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        // Top level only; the set makes listings comparable whatever order the system returns.
        for (const auto& entry : std::filesystem::directory_iterator(root))
            names.insert(entry.path().filename());
        return names;
    }

private:
    std::filesystem::path root;
};
