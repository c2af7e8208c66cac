package com.veskora.tolvane;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.jar.JarFile;

/**
 * The Java binding through the native library, without a test framework:
 * each case prints its name and what went wrong, and the exit status is the
 * number of failed cases.
 *
 *   TolvaneTest PLUGIN_DIR CONFIG_XML RECEIPT_BIN EXPECTED_PRN [TEST_PLUGIN_DIR]
 *
 * With TEST_PLUGIN_DIR, also the cases over PontraTestConverter, a converter
 * whose output blocks the configuration spells out. The system property
 * veskora.version is the version that the binding's jar must name.
 */
public final class TolvaneTest {
    interface Case {
        void run() throws Exception;
    }

    static final List<String> failures = new ArrayList<>();
    static String pluginDir;
    static String configFile;
    static byte[] receipt;
    static byte[] expected;

    static void check(String name, Case c) {
        try {
            c.run();
            System.out.println("ok   " + name);
        } catch (Throwable t) {
            System.out.println("FAIL " + name + ": " + t);
            failures.add(name);
        }
    }

    static void require(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    // Runs body and gives back the Throwable it raised, which must be of type.
    static <T extends Throwable> T thrown(Class<T> type, Case body) throws Exception {
        try {
            body.run();
        } catch (Throwable t) {
            if (type.isInstance(t)) return type.cast(t);
            throw new AssertionError("expected " + type.getName() + ", got " + t, t);
        }
        throw new AssertionError("expected " + type.getName() + ", nothing was thrown");
    }

    static void emulatesReceipt(Tolvane tolvane) throws Exception {
        byte[] output = tolvane.emulate(receipt);
        require(output != null, "no output");
        require(Arrays.equals(output, expected),
                "output of " + output.length + " bytes differs from the expected "
                        + expected.length);
    }

    // An emulator over the line-mode source and the test converter, whose
    // output is the blocks text ("PontraTest/Blocks"; absent when null).
    static Tolvane testConverter(String testPluginDir, String blocks) throws Exception {
        String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><configuration><Tolvane>"
                + "<setting name=\"Source Emulator Plugin Path\" type=\"string\">Ambrel</setting>"
                + "<setting name=\"Target Converter Plugin Path\" type=\"string\">"
                + "PontraTestConverter</setting></Tolvane>"
                + (blocks == null ? "" : "<PontraTest><setting name=\"Blocks\" type=\"string\">"
                        + blocks + "</setting></PontraTest>")
                + "</configuration>";
        return new Tolvane("XMLConfigurationSet", xml.getBytes("UTF-8"), testPluginDir);
    }

    static void testConverterCases(String dir) {
        byte[] text = "x".getBytes();
        check("output blocks and segments joined in order", () -> {
            // Blocks of 3, 0 and 5 bytes; zero-length segments add nothing.
            try (Tolvane tolvane = testConverter(dir, "abc;;de,,fgh")) {
                byte[] output = tolvane.emulate(text);
                require(output != null && "abcdefgh".equals(new String(output, "US-ASCII")),
                        "output " + (output == null ? null : new String(output, "US-ASCII")));
            }
        });
        check("a result of empty blocks is an empty array", () -> {
            try (Tolvane tolvane = testConverter(dir, ";")) {
                byte[] output = tolvane.emulate(text);
                require(output != null && output.length == 0, "output " + Arrays.toString(output));
            }
        });
        check("no result is null", () -> {
            try (Tolvane tolvane = testConverter(dir, null)) {
                require(tolvane.emulate(text) == null, "output for no result");
            }
        });
        check("a failure inside emulate", () -> {
            try (Tolvane tolvane = testConverter(dir, "throw")) {
                Exception e = thrown(Exception.class, () -> tolvane.emulate(text));
                require(e.getClass() == Exception.class, "class " + e.getClass());
                require("Tolvane emulation failed".equals(e.getMessage()),
                        "message " + e.getMessage());
            }
        });
    }

    public static void main(String[] args) throws Exception {
        pluginDir = args[0];
        configFile = args[1];
        receipt = Files.readAllBytes(Paths.get(args[2]));
        expected = Files.readAllBytes(Paths.get(args[3]));
        Path missingConfig = Paths.get(args[1]).resolveSibling("no-such-configuration.xml");

        check("the jar's manifest names the version", () -> {
            Path jar = Paths.get(
                    Tolvane.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            try (JarFile file = new JarFile(jar.toFile())) {
                String version =
                        file.getManifest().getMainAttributes().getValue("Implementation-Version");
                require(System.getProperty("veskora.version").equals(version),
                        "version " + version);
            }
        });
        check("created from a file, emulates the sample receipt", () -> {
            try (Tolvane tolvane = new Tolvane(configFile, pluginDir)) {
                emulatesReceipt(tolvane);
            }
        });
        check("created from data, emulates the sample receipt", () -> {
            byte[] data = Files.readAllBytes(Paths.get(configFile));
            try (Tolvane tolvane = new Tolvane("XMLConfigurationSet", data, pluginDir)) {
                emulatesReceipt(tolvane);
            }
        });
        check("the texts as bytes, with the plug-in directory ending in a slash", () -> {
            try (Tolvane tolvane = new Tolvane(configFile.getBytes(), (pluginDir + "/").getBytes())) {
                emulatesReceipt(tolvane);
            }
        });
        check("a status request is refused", () -> {
            try (Tolvane tolvane = new Tolvane(configFile, pluginDir)) {
                emulatesReceipt(tolvane);
                Exception e = thrown(Exception.class, () -> tolvane.emulate(new byte[] {0x04}));
                require(e.getClass() == Exception.class, "class " + e.getClass());
                require(("This Tolvane implimentation only accepts output oriented commands"
                                + " (i.e. no status commands)").equals(e.getMessage()),
                        "message " + e.getMessage());
                // The emulator stays usable.
                require(tolvane.emulate(receipt) != null, "no output after the status request");
            }
        });
        check("a command cut at the end gives no output, and continues", () -> {
            try (Tolvane tolvane = new Tolvane(configFile, pluginDir)) {
                emulatesReceipt(tolvane);
                require(tolvane.emulate(new byte[] {0x1b}) == null, "output for ESC alone");
                require(tolvane.emulate(new byte[] {0x40}) == null, "output for a printer reset");
            }
        });
        check("only the first size bytes are emulated", () -> {
            try (Tolvane tolvane = new Tolvane(configFile, pluginDir)) {
                byte[] longer = Arrays.copyOf(receipt, receipt.length + 1);
                longer[receipt.length] = 0x04;  // a status request past size
                byte[] output = tolvane.emulate(longer, receipt.length);
                require(Arrays.equals(output, expected), "output differs");
            }
        });
        check("a size outside the array is refused", () -> {
            try (Tolvane tolvane = new Tolvane(configFile, pluginDir)) {
                for (int size : new int[] {-1, Integer.MIN_VALUE, receipt.length + 1,
                                           Integer.MAX_VALUE}) {
                    thrown(ArrayIndexOutOfBoundsException.class,
                            () -> tolvane.emulate(receipt, size));
                }
                emulatesReceipt(tolvane);
            }
        });
        check("a plug-in directory without the core library", () -> {
            UnsatisfiedLinkError e = thrown(UnsatisfiedLinkError.class,
                    () -> new Tolvane(configFile, "/nonexistent-plugin-dir"));
            require(e.getMessage() != null && e.getMessage().contains("libTolvane.so"),
                    "message " + e.getMessage());
            thrown(UnsatisfiedLinkError.class,
                    () -> new Tolvane(configFile.getBytes(), (pluginDir + "\0x").getBytes()));
        });
        check("a missing or unreadable configuration", () -> {
            String message = "Tolvane creation & initialization failed";
            for (Case create : new Case[] {
                     () -> new Tolvane(missingConfig.toString(), pluginDir),
                     () -> new Tolvane(configFile + ".txt", pluginDir),
                     () -> new Tolvane("XMLConfigurationSet", "<not xml".getBytes(), pluginDir),
                     () -> new Tolvane("NoSuchSet", new byte[0], pluginDir)}) {
                Exception e = thrown(Exception.class, create);
                require(e.getClass() == Exception.class, "class " + e.getClass());
                require(message.equals(e.getMessage()), "message " + e.getMessage());
            }
        });
        check("destroy and close twice, then emulate refused", () -> {
            Tolvane tolvane = new Tolvane(configFile, pluginDir);
            tolvane.destroy();
            tolvane.destroy();
            tolvane.close();
            thrown(IllegalStateException.class, () -> tolvane.emulate(receipt));
            Tolvane other = new Tolvane(configFile, pluginDir);
            other.close();
            other.close();
        });
        check("null arguments are refused in Java", () -> {
            thrown(NullPointerException.class, () -> new Tolvane((String) null, pluginDir));
            thrown(NullPointerException.class,
                    () -> new Tolvane("XMLConfigurationSet", null, pluginDir));
            try (Tolvane tolvane = new Tolvane(configFile, pluginDir)) {
                thrown(NullPointerException.class, () -> tolvane.emulate(null, 0));
            }
        });

        if (args.length > 4) testConverterCases(args[4]);

        if (!failures.isEmpty()) {
            System.out.println(failures.size() + " failed: " + failures);
        }
        System.exit(failures.size());
    }
}
