/*
 * Keeps a file and its previous good copy through two pieces of state that Load sets and Write
 * uses: the bytes of a good main file, and a flag for a damaged one. Load tries the main file,
 * then the backup, and the caller's check decides. Write moves a damaged file aside, refreshes the
 * backup and replaces the main file, in that order. Call Load before the first Write, or an
 * existing main file is overwritten without being kept.
 */
#include "platform/save/KeptFile.hpp"

#include <iostream>

#include "platform/save/AtomicFile.hpp"

namespace {

// Why the copy at `file` cannot be used; empty when it can.
std::string ProblemOf(const std::filesystem::path& file, const KeptFile::Check& check, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return "missing";
    if (std::filesystem::is_directory(file, ec)) return "a folder, not a file";
    auto read = AtomicFile::Read(file);
    if (!read) return "cannot be read";
    bytes = std::move(*read);
    return check(bytes);
}

}  // namespace

KeptFile::KeptFile(std::filesystem::path file, std::string who) : _file(std::move(file)), _who(std::move(who)) {}

std::optional<std::string> KeptFile::Load(const Check& check, std::string_view whenNothing) {
    _goodBytes.clear();
    _damaged = false;
    AtomicFile::RemoveStaleTemp(_file);
    AtomicFile::RemoveStaleTemp(BackupPath());
    std::string bytes;
    const std::string mainProblem = ProblemOf(_file, check, bytes);
    if (mainProblem.empty()) {
        // Set only for a good main file. After a restore from the backup it stays empty, so the
        // next write leaves that good copy untouched.
        _goodBytes = bytes;
        return bytes;
    }
    std::string backupBytes;
    const std::string backupProblem = ProblemOf(BackupPath(), check, backupBytes);
    if (mainProblem == "missing" && backupProblem == "missing") return std::nullopt;  // a fresh folder

    _damaged = mainProblem != "missing";
    const std::string kept = _damaged ? " (kept as " + DamagedPath().filename().string() + " at the next write)" : "";
    const std::string head = _who + ": " + _file.string() + ": " + mainProblem + "; ";
    if (backupProblem.empty()) {
        Report(head + "restored the previous copy " + BackupPath().filename().string() + kept);
        return backupBytes;
    }
    Report(head + BackupPath().filename().string() + ": " + backupProblem + "; " + std::string(whenNothing) + kept);
    return std::nullopt;
}

bool KeptFile::Write(const std::string& bytes, std::string_view whenFailed) {
    std::string error;
    if (_damaged) {
        std::error_code ec;
        std::filesystem::rename(_file, DamagedPath(), ec);
        // A rename that failed because the file is gone need not stop the write: nothing is left
        // to protect.
        if (ec && std::filesystem::exists(_file)) {
            // Writing now would destroy the damaged file.
            Report(_who + ": cannot move aside " + _file.string() + ": " + ec.message() + "; " +
                   std::string(whenFailed));
            return false;
        }
        _damaged = false;
    }
    std::string backupError;
    // With A on disk, writing B puts A in the backup and then B in the main file. A failed backup
    // is reported below but does not stop the save.
    if (!_goodBytes.empty()) AtomicFile::Write(BackupPath(), _goodBytes, backupError);
    if (!AtomicFile::Write(_file, bytes, error)) {
        Report(_who + ": " + error + "; " + std::string(whenFailed));
        return false;
    }
    _goodBytes = bytes;
    if (!backupError.empty())
        Report(_who + ": " + backupError + " (backup not refreshed)");
    else
        _lastReport.clear();
    return true;
}

void KeptFile::Forget() {
    _goodBytes.clear();
    _damaged = false;
}

void KeptFile::Report(const std::string& message) {
    if (message == _lastReport) return;
    std::cerr << message << "\n";
    _lastReport = message;
}
