/*
 * The parts of whole-file reading and replacing that are the same on both platforms. CReplacement
 * owns its temporary file. Commit moves it over the target, and otherwise the destructor removes
 * it.
 */
#include "WholeFile.h"

#include <cerrno>
#include <fstream>
#include <iterator>

bool ReadWhole(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A read ending at end of file sets eof and fail, which is normal. Only badbit means the read
    // went wrong.
    return !in.bad();
}

CReplacement::~CReplacement()
{
    if (m_fd >= 0)
        CloseFile(m_fd);
    if (!m_temp.empty() && !m_bCommitted) {
        const int nErrno = errno; // the caller may still want the reason of the failure
        std::error_code ec;
        std::filesystem::remove(m_temp, ec);
        errno = nErrno;
    }
}

bool CReplacement::Commit()
{
    if (m_fd < 0)
        return false;
    const int fd = m_fd;
    // m_fd is cleared before closing, so the destructor never closes the descriptor again. If the
    // close or the move fails, the file stays uncommitted and is removed.
    m_fd = -1;
    if (!CloseFile(fd) || !MoveOver(m_temp, m_target))
        return false;
    m_bCommitted = true;
    return true;
}

bool ReplaceFile(const std::filesystem::path& target, std::string_view text, std::string_view tag)
{
    CReplacement file(target, tag);
    return file.Fd() >= 0 && WriteAll(file.Fd(), text.data(), text.size()) && file.Commit();
}
