#pragma once

#include <algorithm>
#include <iterator>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Takes away, from this thread only and until destroyed, the capabilities
// that let root write into a read-only folder, so a read-only folder is
// read-only for the test whoever runs it. They stay permitted, so they can
// be raised again.
class CFilePermissionsHonoured
{
public:
    CFilePermissionsHonoured()
    {
        m_bSaved = syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_bSaved)
            return;
        __user_cap_data_struct data[2];
        std::copy(std::begin(m_saved), std::end(m_saved), std::begin(data));
        const quint32 uDrop = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        data[0].effective &= ~uDrop;
        syscall(SYS_capset, &m_header, data);
    }
    ~CFilePermissionsHonoured()
    {
        if (m_bSaved)
            syscall(SYS_capset, &m_header, m_saved);
    }
    CFilePermissionsHonoured(const CFilePermissionsHonoured &) = delete;
    CFilePermissionsHonoured &operator=(const CFilePermissionsHonoured &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_bSaved = false;
};
