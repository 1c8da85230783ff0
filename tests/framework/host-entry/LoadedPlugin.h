#pragma once

#include <string>

// A built plug-in loaded as a host loads it (dlopen, local symbols), with its exports called
// by name. What an export raises goes on to the caller. Unloads when destroyed.
class LoadedPlugin {
public:
    explicit LoadedPlugin(const std::string& file);
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    void DBSync(void* handle);
    void Open(const std::string& exportName, bool modal);
    void LibExit();
    // The test module's probe (KorvaProbe) answer.
    std::string Probe(const std::string& question);
    bool HasSymbol(const std::string& name) const;

    void Unload();
    // Whether the file is still loaded in this process.
    static bool IsLoaded(const std::string& file);

private:
    void* Symbol(const std::string& name) const;

    std::string file_;
    void* library_ = nullptr;
};

// The built libraries.
std::string ModgrfLibrary();
std::string ModsuprLibrary();
std::string TestModuleLibrary();
