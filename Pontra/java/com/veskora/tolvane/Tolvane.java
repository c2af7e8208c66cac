package com.veskora.tolvane;

import java.nio.charset.Charset;
import java.util.Objects;

/**
 * An emulator: line-mode printer command bytes in, raster printer command
 * bytes out. It is created from a configuration file or from configuration
 * data, with the directory that holds the plug-ins and libTolvane.so, and
 * must be closed to free its native resources. The native library Pontra is
 * loaded from java.library.path when the class is first used.
 *
 * <p>One instance is used by one thread at a time.
 */
public final class Tolvane implements AutoCloseable {
    static {
        System.loadLibrary("Pontra");
    }

    // Texts go to the native side in the platform's encoding of file names.
    private static final Charset FILE_NAMES =
            Charset.forName(System.getProperty("sun.jnu.encoding", Charset.defaultCharset().name()));

    private long handle;

    /**
     * An emulator configured from a file; its ending, ".xml" or ".bin", names
     * the set type.
     *
     * @throws UnsatisfiedLinkError when pluginDir holds no loadable libTolvane.so
     * @throws Exception when the emulator cannot be created or initialised
     */
    public Tolvane(String configFile, String pluginDir) throws Exception {
        this(bytes(configFile), bytes(pluginDir));
    }

    /** As {@link #Tolvane(String, String)}, with the texts as bytes. */
    public Tolvane(byte[] configFile, byte[] pluginDir) throws Exception {
        Objects.requireNonNull(configFile, "configFile");
        Objects.requireNonNull(pluginDir, "pluginDir");
        handle = native_Tolvane_create(configFile, pluginDir);
    }

    /**
     * An emulator configured from data of the set type named
     * ("XMLConfigurationSet", "BinaryConfigurationSet").
     *
     * @throws UnsatisfiedLinkError when pluginDir holds no loadable libTolvane.so
     * @throws Exception when the emulator cannot be created or initialised
     */
    public Tolvane(String setType, byte[] configData, String pluginDir) throws Exception {
        this(bytes(setType), configData, bytes(pluginDir));
    }

    /** As {@link #Tolvane(String, byte[], String)}, with the texts as bytes. */
    public Tolvane(byte[] setType, byte[] configData, byte[] pluginDir) throws Exception {
        Objects.requireNonNull(setType, "setType");
        Objects.requireNonNull(configData, "configData");
        Objects.requireNonNull(pluginDir, "pluginDir");
        handle = native_Tolvane_create(setType, configData, pluginDir);
    }

    /**
     * Emulates the first size bytes of commands. A command cut at the end
     * continues in the next call.
     *
     * @return the printer command bytes, or null when the call gives no output
     * @throws ArrayIndexOutOfBoundsException when size is below 0 or above
     *     the length of commands
     * @throws Exception when the output holds a status request, or the
     *     emulation fails
     * @throws IllegalStateException after close
     */
    public byte[] emulate(byte[] commands, int size) throws Exception {
        Objects.requireNonNull(commands, "commands");
        if (handle == 0) throw new IllegalStateException("Tolvane is closed");
        return native_Tolvane_emulate(handle, commands, size);
    }

    /** Emulates all of commands. */
    public byte[] emulate(byte[] commands) throws Exception {
        Objects.requireNonNull(commands, "commands");
        return emulate(commands, commands.length);
    }

    /** Frees the emulator; later calls do nothing. */
    public void destroy() {
        long h = handle;
        handle = 0;
        native_Tolvane_destroy(h);
    }

    /** The same as {@link #destroy()}. */
    @Override
    public void close() {
        destroy();
    }

    private static byte[] bytes(String text) {
        return Objects.requireNonNull(text).getBytes(FILE_NAMES);
    }

    private static native long native_Tolvane_create(byte[] configFile, byte[] pluginDir)
            throws Exception;

    private static native long native_Tolvane_create(byte[] setType, byte[] configData,
            byte[] pluginDir) throws Exception;

    private static native byte[] native_Tolvane_emulate(long handle, byte[] commands, int size)
            throws Exception;

    private static native void native_Tolvane_destroy(long handle);
}
