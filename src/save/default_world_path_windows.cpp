#include "save/world_file.h"

#include <memory>
#include <stdexcept>

#include <windows.h>

#include <shlobj.h>  // after windows.h, which it needs

namespace glimmet {

namespace fs = std::filesystem;

// %APPDATA%\Glimmet\world.json: the roaming folder, which follows the player between machines.
fs::path WorldFile::default_path() {
    PWSTR folder = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder);
    const std::unique_ptr<wchar_t, decltype(&::CoTaskMemFree)> owned(folder, &::CoTaskMemFree);
    if (FAILED(result) || folder == nullptr || *folder == L'\0') {
        throw std::runtime_error("cannot tell where to keep the world: Windows names no application data folder");
    }
    return fs::path(folder) / L"Glimmet" / L"world.json";
}

}  // namespace glimmet
