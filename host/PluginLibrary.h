#pragma once

#include <memory>
#include <string>
#include <vector>

// One loaded plug-in: dlopen'ed locally (its symbols never mix with another plug-in's), its
// exports called by name. Every call lets what the export raises go on to the caller.
class PluginLibrary {
public:
    // Loads the library; raises std::runtime_error with the loader's message when it cannot,
    // or, before trying, when the file is shorter than its own headers say.
    explicit PluginLibrary(const std::string& file);
    // Unloads it (LibExit is the caller's to call first).
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& File() const { return file_; }
    // "modsupr" for ".../libmodsupr.so".
    const std::string& Name() const { return name_; }
    // Its Ex_F_ exports, the modules it offers.
    const std::vector<std::string>& Modules() const { return modules_; }
    bool HasExport(const std::string& name) const;

    void DBSync(void* handle);
    void OpenModule(const std::string& exportName, bool modal);
    void LibExit();

private:
    void* Symbol(const std::string& name) const;

    std::string file_;
    std::string name_;
    void* library_ = nullptr;
    std::vector<std::string> modules_;
};
