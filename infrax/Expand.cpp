/*
 * Expands a dump into a text file. The dump may be a raw DEFLATE stream that ends exactly where
 * the file ends, or plain Windows-1251 text, which is copied byte for byte. ExpandDump opens and
 * checks the dump, takes the output descriptor from CReplacement, and calls Expand. Expand tries
 * Inflate first; when Inflate reports that the bytes are not of its form, Expand rewinds both
 * files, empties the output and runs CopyText. The output is committed only after one form has
 * succeeded, and every failure leaves its reason in why.
 */
#include "Expand.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "System.h"
#include "Utf8.h"
#include "WholeFile.h"

namespace {

// Size of each read and of each block of inflated output: 64 KiB.
constexpr size_t kChunk = 1 << 16;

// Closes the descriptor on every return path of ExpandDump. The -1 from a failed open is never
// closed, and copying is deleted so that no descriptor is closed twice.
class CFd {
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// kNotThisForm lets Expand try the next form, while kFailed ends the whole expansion with why
// already set.
enum class EResult { kDone, kNotThisForm, kFailed };

// Retries a read that a signal interrupted. The result is the byte count, 0 at end of file, or
// negative with errno set.
ssize_t ReadSome(int fd, char* data, size_t n)
{
    ssize_t got;
    do
        got = read(fd, data, n);
    while (got < 0 && errno == EINTR);
    return got;
}

// The dump as one raw DEFLATE stream that ends exactly at the end of the file.
EResult Inflate(int in, int out, std::string& why)
{
    // Negative window bits select raw DEFLATE in zlib, so the stream has no zlib or gzip header.
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        why = "cannot start the expander";
        return EResult::kFailed;
    }
    std::vector<unsigned char> input(kChunk), output(kChunk);
    uint64_t total = 0;
    int status = Z_OK;
    // Any exit that sets no other result reports kNotThisForm: a status other than Z_OK,
    // Z_STREAM_END or Z_BUF_ERROR, input that ends before the stream does, or bytes after the
    // stream's end.
    EResult result = EResult::kNotThisForm;
    for (;;) {
        if (z.avail_in == 0) {
            ssize_t got = ReadSome(in, reinterpret_cast<char*>(input.data()), input.size());
            if (got < 0) {
                why = std::string("cannot read: ") + std::strerror(errno);
                result = EResult::kFailed;
                break;
            }
            if (got == 0) {
                // The input ended: complete only if the stream ended with it.
                if (status == Z_STREAM_END)
                    result = EResult::kDone;
                break;
            }
            if (status == Z_STREAM_END)
                break; // bytes after the end of the stream
            z.next_in = input.data();
            z.avail_in = uInt(got);
        }
        z.next_out = output.data();
        z.avail_out = uInt(output.size());
        status = inflate(&z, Z_NO_FLUSH);
        // Z_BUF_ERROR only means that this call could make no progress, so the loop goes on.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            break;
        const size_t n = output.size() - z.avail_out;
        total += n;
        // The sum is checked before the block is written, so the output never grows past
        // kMaxExpandedSize.
        if (total > kMaxExpandedSize) {
            why = "the expanded text is larger than 1 GiB";
            result = EResult::kFailed;
            break;
        }
        if (!WriteAll(out, reinterpret_cast<char*>(output.data()), n)) {
            why = std::string("cannot write: ") + std::strerror(errno);
            result = EResult::kFailed;
            break;
        }
        // When the stream ends with nothing left in the buffer, the loop goes on: the next read
        // must return 0 for the result to be kDone.
        if (status == Z_STREAM_END && z.avail_in > 0)
            break; // bytes after the end of the stream
    }
    inflateEnd(&z);
    return result;
}

// Windows-1251 text: no control characters besides tab and line ends.
bool IsTextByte(unsigned char c)
{
    // Every byte from 0x20 up passes, high bytes included, so Cyrillic letters of Windows-1251
    // count as text.
    return c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
}

// The dump as a text stored without compression: copied as it is.
EResult CopyText(int in, int out, std::string& why)
{
    std::vector<char> buffer(kChunk);
    for (;;) {
        ssize_t got = ReadSome(in, buffer.data(), buffer.size());
        if (got < 0) {
            why = std::string("cannot read: ") + std::strerror(errno);
            return EResult::kFailed;
        }
        if (got == 0)
            return EResult::kDone;
        // A single non-text byte rejects the whole file. Chunks already written stay in the
        // output, which Expand then leaves uncommitted.
        for (ssize_t i = 0; i < got; ++i)
            if (!IsTextByte((unsigned char)buffer[i]))
                return EResult::kNotThisForm;
        if (!WriteAll(out, buffer.data(), size_t(got))) {
            why = std::string("cannot write: ") + std::strerror(errno);
            return EResult::kFailed;
        }
    }
}

// Both forms, in turn, into the open temporary file.
bool Expand(int in, int out, std::string& why)
{
    EResult result = Inflate(in, out, why);
    if (result != EResult::kNotThisForm)
        return result == EResult::kDone;
    // Inflate may already have consumed input and written output, so the text copy needs both
    // files back at offset 0 and the output emptied.
    if (lseek(in, 0, SEEK_SET) != 0 || lseek(out, 0, SEEK_SET) != 0 || ftruncate(out, 0) != 0) {
        why = std::string("cannot rewind: ") + std::strerror(errno);
        return false;
    }
    result = CopyText(in, out, why);
    if (result == EResult::kNotThisForm)
        why = "neither a raw DEFLATE stream nor plain text";
    return result == EResult::kDone;
}

} // namespace

bool ExpandDump(const std::string& dumpPath, const std::string& textPath, std::string& why)
{
    CFd in(OpenForReading(PathFromUtf8(dumpPath)));
    struct stat st;
    if (in.Get() < 0 || fstat(in.Get(), &st) != 0) {
        why = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    // A pipe or device could not be rewound for the second form.
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return false;
    }
    // Without this check, an empty dump would pass as empty text: Inflate would see end of input
    // at once and report kNotThisForm, and CopyText would then return kDone.
    if (st.st_size == 0) {
        why = "the dump is empty";
        return false;
    }
    CReplacement out(PathFromUtf8(textPath), "infrax");
    if (out.Fd() < 0) {
        why = textPath + ": cannot create: " + std::strerror(errno);
        return false;
    }
    if (!Expand(in.Get(), out.Fd(), why))
        return false;
    // Commit is reached only after Expand has succeeded, so a failed expansion never reaches
    // textPath through Commit.
    if (!out.Commit()) {
        why = textPath + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return true;
}
